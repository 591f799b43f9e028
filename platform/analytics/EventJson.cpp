/*
 * Appends event parameters to a caller's buffer as one JSON object. Write goes through
 * WriteObject, which sends keys and texts to AppendString and variant values to AppendValue.
 * Nothing here clears the buffer, so a caller that reuses it must do so first.
 */
#include "platform/analytics/EventJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace Platform::EventJson {

namespace {
const char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  size_t n;
  uint32_t cp;
  // The lead byte gives the length and the first payload bits. C0, C1 and F5 to FF never start a
  // well-formed sequence, and 80 to BF only continue one.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  // Checked before the loop so that a sequence cut off at the end of the text is not read past it.
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char cc = static_cast<unsigned char>(text[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Smallest code point allowed for each length, indexed by n. It rejects overlong forms: E0 80 80
  // decodes to 0, below the 0x800 that three bytes require. The surrogates D800 to DFFF are not
  // valid in UTF-8 either.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

template <class Int>
void AppendInteger(std::string& out, Int value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room and ec needs no check.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendDouble(std::string& out, double value) {
  // JSON has no notation for NaN or the infinities.
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  // The shortest form that reads back as the same double takes at most 24 characters.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  out.append(text);
  // 3.0 is converted to "3" and gets ".0" added; 1e22 comes out as "1e+22" and is left as it is.
  if (text.find_first_of(".e") == std::string_view::npos) out.append(".0");
}

template <class List>
void WriteObject(std::string& out, const List& parameters) {
  out.push_back('{');
  bool first = true;
  // An empty list gives {}, and entries with equal keys are all written, in their order.
  for (const auto& p : parameters) {
    if (!first) out.push_back(',');
    first = false;
    AppendString(out, p.Key);
    out.push_back(':');
    // Text lists hold plain strings and the other lists hold variants, so the choice is made at
    // compile time.
    if constexpr (std::is_same_v<std::decay_t<decltype(p.Value)>, std::string>)
      AppendString(out, p.Value);
    else
      AppendValue(out, p.Value);
  }
  out.push_back('}');
}
}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      // Texts from outside (an install attribution answer) may not be UTF-8; JSON must be.
      const size_t n = Utf8Length(text, i);
      // Only the one bad byte is replaced and scanning resumes at the next, so a text ending in
      // the cut-off pair E2 82 gives two replacement characters.
      if (n == 0) {
        out.append("\\ufffd");
      } else {
        out.append(text.substr(i, n));
        // The loop's own increment steps over the last byte of the sequence.
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (u < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[u >> 4]);
          out.push_back(kHex[u & 15]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // bool needs its own branch ahead of the integer one, which handles the two integer types
        // left over.
        if constexpr (std::is_same_v<T, bool>) out.append(v ? "true" : "false");
        else if constexpr (std::is_same_v<T, double>) AppendDouble(out, v);
        else if constexpr (std::is_same_v<T, std::string>) AppendString(out, v);
        else AppendInteger(out, v);
      },
      value);
}

void AppendValue(std::string& out, const CloudValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, double>) AppendDouble(out, v);
        else if constexpr (std::is_same_v<T, std::string>) AppendString(out, v);
        else AppendInteger(out, v);
      },
      value);
}

void Write(std::string& out, const AnalyticsParameters& parameters) { WriteObject(out, parameters); }
void Write(std::string& out, const TextParameters& parameters) { WriteObject(out, parameters); }
void Write(std::string& out, const CloudParameters& parameters) { WriteObject(out, parameters); }

}  // namespace Platform::EventJson
