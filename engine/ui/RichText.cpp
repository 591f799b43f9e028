/*
 * Walks the text once, turning tags into changes of a State and everything else into characters
 * stamped with the state of that moment. ApplyTag() reports whether it consumed a tag; on false
 * the main loop emits the opening bracket as an ordinary character and carries on right after it.
 * Sizes and colours are kept on stacks so that a closing tag restores the enclosing value, while
 * bold is a counter and the link a single index into the ids collected in the output.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/ui/Utf8.h"

namespace Engine::UI {

namespace {

constexpr size_t kMaxTagLength = 2048;  // room for long link addresses

std::string_view Unquote(std::string_view v) {
  // The same quote must stand at both ends; a lone or mismatched one is kept and makes the value
  // fail to parse as a colour or size.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which plain char can yield for bytes
           // of multi-byte characters.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view v, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNamed[] = {{"black", Color::Black()},
                                 {"blue", Color::Blue()},
                                 {"green", Color::Green()},
                                 {"orange", Color::FromBytes(255, 128, 0)},
                                 {"purple", Color::FromBytes(160, 32, 240)},
                                 {"red", Color::Red()},
                                 {"white", Color::White()},
                                 {"yellow", Color::FromBytes(255, 255, 0)}};
  for (const Named& n : kNamed)
    if (EqualsNoCase(v, n.name)) return out = n.color, true;
  if (v.empty() || v[0] != '#') return false;
  v.remove_prefix(1);
  // Alpha stays 255 when the value has no alpha digits.
  uint8_t bytes[4] = {0, 0, 0, 255};
  if (v.size() == 3 || v.size() == 4) {
    for (size_t i = 0; i < v.size(); ++i) {
      int d = Hex(v[i]);
      if (d < 0) return false;
      // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 88 in the long form.
      bytes[i] = static_cast<uint8_t>(d * 17);
    }
  } else if (v.size() == 6 || v.size() == 8) {
    for (size_t i = 0; i < v.size() / 2; ++i) {
      int hi = Hex(v[i * 2]), lo = Hex(v[i * 2 + 1]);
      if (hi < 0 || lo < 0) return false;
      bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
  } else {
    return false;
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

bool ParseNumber(std::string_view v, float& out) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole string has to be used up, so "12abc" fails, and the self-comparison rejects NaN,
  // which from_chars accepts.
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && out == out;
}

// The new size for a <size=...> value relative to the current and the text's own size.
bool ParseSize(std::string_view v, float current, float base, float& out) {
  v = Unquote(v);
  if (v.empty()) return false;
  // The sign selects a change to the current size, so it is removed before the number is parsed. A
  // second minus, as in "--5", leaves a negative number that is rejected below.
  char sign = v[0] == '+' || v[0] == '-' ? v[0] : 0;
  if (sign) v.remove_prefix(1);
  float factor = 0;
  bool relative = false;
  if (v.size() > 1 && v.back() == '%') {
    v.remove_suffix(1);
    factor = 0.01f;
    relative = true;
  } else if (v.size() > 2 && EqualsNoCase(v.substr(v.size() - 2), "em")) {
    v.remove_suffix(2);
    factor = 1.0f;
    relative = true;
  } else if (v.size() > 2 && EqualsNoCase(v.substr(v.size() - 2), "px")) {
    v.remove_suffix(2);
  }
  float n = 0;
  // Percent and em scale the text's own size, not the current one: with base 20 and current 40,
  // "50%" gives 10 and "+50%" gives 40 + 10 = 50.
  if (!ParseNumber(v, n) || n < 0) return false;
  if (relative) n *= factor * base;
  if (sign == '+')
    out = current + n;
  else if (sign == '-')
    out = current - n;
  else
    out = n;
  out = std::clamp(out, 0.0f, 2048.0f);
  return true;
}

// Open tags, kept without allocating (a text is parsed again whenever it changes). Authored
// texts nest two or three deep; past kMax levels the deepest place is reused.
template <class T>
struct TagStack {
  static constexpr int kMax = 16;
  T items[kMax] = {};
  int depth = 0;
  void push_back(const T& v) {
    // depth keeps counting past kMax so that closing tags still pair up. A 17th push overwrites
    // items[15], and after its pop back() still returns that newer value.
    items[std::min(depth, kMax - 1)] = v;
    ++depth;
  }
  void pop_back() { depth = std::max(depth - 1, 0); }
  int size() const { return depth; }
  bool empty() const { return depth == 0; }
  // Needs at least one open entry; with depth 0 the index would be -1.
  const T& back() const { return items[std::min(depth, kMax) - 1]; }
};

struct State {
  float baseSize;
  TagStack<float> sizes;
  TagStack<Color> colors;
  int bold = 0;
  FontStyle baseStyle;
  int16_t link = -1;
};

// Applies the tag `body` (between the angle brackets); false when it is not a tag we know.
bool ApplyTag(std::string_view body, State& st, StyledText& out) {
  size_t eq = body.find('=');
  std::string_view name = body.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
  bool hasValue = eq != std::string_view::npos;
  if (!hasValue) {
    if (EqualsNoCase(name, "br") || EqualsNoCase(name, "br/") || EqualsNoCase(name, "br /")) {
      StyledChar c;
      c.codepoint = '\n';
      // The break takes the current size but no colour, bold or link.
      c.size = st.sizes.back();
      out.chars.push_back(c);
      return true;
    }
    if (EqualsNoCase(name, "b")) return ++st.bold, true;
    if (EqualsNoCase(name, "/b")) return st.bold = std::max(0, st.bold - 1), true;
    if (EqualsNoCase(name, "/color")) {
      // A closing tag with nothing open is still consumed, so it does not show up in the text.
      if (st.colors.size() > 0) st.colors.pop_back();
      return true;
    }
    if (EqualsNoCase(name, "/size")) {
      // The bottom entry is the text's own size and is never popped, which keeps sizes.back()
      // valid.
      if (st.sizes.size() > 1) st.sizes.pop_back();
      return true;
    }
    if (EqualsNoCase(name, "/link")) return st.link = -1, true;
    return false;
  }
  if (EqualsNoCase(name, "color")) {
    Color c;
    if (!ParseColor(Unquote(value), c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (EqualsNoCase(name, "size")) {
    float s = 0;
    if (!ParseSize(value, st.sizes.back(), st.baseSize, s)) return false;
    st.sizes.push_back(s);
    return true;
  }
  if (EqualsNoCase(name, "link")) {
    // The index must fit an int16_t, so once 32767 links are stored further link tags stay in the
    // text.
    if (out.links.size() >= 0x7fff) return false;
    out.links.emplace_back(Unquote(value));
    st.link = static_cast<int16_t>(out.links.size() - 1);
    return true;
  }
  return false;
}

}  // namespace

void ParseRichText(std::string_view text, bool rich, float size, FontStyle style, StyledText& out) {
  out.Clear();
  State st{size, {}, {}, 0, style, -1};
  // Seeds the stack before any character or tag reads sizes.back().
  st.sizes.push_back(size);
  size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (rich && ch == '<') {
      size_t close = text.find('>', i + 1);
      // Another opening bracket before the closing one means this one is literal: in "1 < 2
      // <b>x</b>" the first stays as text and the bold tag still works.
      size_t nextOpen = text.find('<', i + 1);
      if (close != std::string_view::npos && close - i <= kMaxTagLength &&
          (nextOpen == std::string_view::npos || nextOpen > close) &&
          ApplyTag(text.substr(i + 1, close - i - 1), st, out)) {
        i = close + 1;
        continue;
      }
    }
    StyledChar c;
    // Handled whether or not `rich` is set. Carriage returns are dropped below, so a Windows line
    // ending produces one break.
    if (ch == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      c.codepoint = '\n';
      i += 2;
    } else if (ch == '\r') {
      ++i;
      continue;
    } else {
      // Relies on DecodeUtf8 to move i past the bytes it read, as nothing else in this branch
      // advances the loop.
      c.codepoint = DecodeUtf8(text, i);
    }
    c.size = st.sizes.back();
    c.style = st.bold > 0 ? FontStyle::Bold : st.baseStyle;
    c.link = st.link;
    if (!st.colors.empty()) {
      c.color = st.colors.back();
      c.hasColor = true;
    }
    out.chars.push_back(c);
  }
}

}  // namespace Engine::UI
