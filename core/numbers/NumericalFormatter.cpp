/*
 * Shortens numbers by the length of their decimal text, with no arithmetic on the amount. The text
 * is split into leading digits and the three after them, which are joined with a suffix as
 * FormatType asks. The overloads returning a string wrap those that fill `out`. Long texts build
 * the suffix table on first use, so formatting can change the object.
 */
#include "core/numbers/NumericalFormatter.h"

#include <charconv>
#include <cstring>

namespace Plovex::Numbers {

std::string NumericalFormatter::Format(int64_t number) {
  std::string out;
  Format(number, out);
  return out;
}

std::string NumericalFormatter::FormatNumberString(std::string_view text) {
  std::string out;
  FormatNumberString(text, out);
  return out;
}

void NumericalFormatter::Format(int64_t number, std::string& out) {
  // The longest int64_t text has 20 characters with its sign, so the conversion always fits.
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, number).ptr;
  FormatNumberString(std::string_view(buf, static_cast<size_t>(end - buf)), out);
}

void NumericalFormatter::FormatNumberString(std::string_view text, std::string& out) {
  // `text` must not view `out`, which is emptied before `text` is read.
  out.clear();
  size_t n = text.size();
  if (n < 5)
    out.append(text);
  else if (n <= 6)
    FormatThousands(text, out);
  else
    FormatGeneral(text, out);
}

void NumericalFormatter::FormatThousands(std::string_view text, std::string& out) {
  CreateNumericalFormat(text.substr(0, text.size() - 3), text.substr(text.size() - 3), "K", out);
}

void NumericalFormatter::FormatGeneral(std::string_view text, std::string& out) {
  // One to three leading digits, so that whole groups of three follow: 7 characters give 1, 8 give
  // 2, 9 give 3, 10 give 1 again. Needs at least 7 characters, or the unsigned subtraction wraps.
  size_t k = (text.size() - 7) % 3 + 1;
  std::string_view suffix;
  if (!GetSuffixForNumber(text, suffix)) {
    out.append(text);
    return;
  }
  CreateNumericalFormat(text.substr(0, k), text.substr(k, 3), suffix, out);
}

bool NumericalFormatter::GetSuffixForNumber(std::string_view text, std::string_view& suffix) {
  static constexpr std::string_view named[] = {"", "K", "M", "B", "T", "Q"};
  // Full groups of three after the leading digits: 7 to 9 characters give 2, "M".
  size_t g = (text.size() - 1) / 3;
  if (g <= 5) {
    suffix = named[g];
    return true;
  }
  suffix = GeneratedSuffix(g - 5);
  return !suffix.empty();
}

void NumericalFormatter::CreateNumericalFormat(std::string_view leading, std::string_view decimals,
                                               std::string_view suffix, std::string& out) const {
  switch (FormatType) {
    case Type::SYMBOLS4: {
      // leading + "." + decimals, cut to its first 5 characters: four digits and the point.
      size_t keep = 5;
      // For "12" and "345", two characters leave room for three: the point and "34", giving
      // "12.34".
      size_t fromLeading = std::min(leading.size(), keep);
      out.append(leading.substr(0, fromLeading));
      keep -= fromLeading;
      if (keep > 0) {
        out.push_back('.');
        --keep;
      }
      out.append(decimals.substr(0, keep));
      out.append(suffix);
      return;
    }
    case Type::WITHOUT_DECIMALS:
      out.append(leading);
      out.append(suffix);
      return;
    case Type::DEFAULT:
    default:
      out.append(leading);
      out.push_back('.');
      out.append(decimals);
      out.append(suffix);
      return;
  }
}

std::string_view NumericalFormatter::GeneratedSuffix(size_t m) {
  if (hackedValues.empty()) BuildSuffixTable();
  if (m >= hackedValues.size()) return {};
  const auto& e = hackedValues[m];
  // A four-letter entry has no closing NUL, hence the bounded length. The view points into the
  // table and lives as long as it does.
  return std::string_view(e.data(), strnlen(e.data(), e.size()));
}

// Counts i from 0 to 27^4 - 1 in base 27 with the digits "`" (0) and a-z, most significant
// digit first, and keeps the strings without a "`": every string of one to four letters.
void NumericalFormatter::BuildSuffixTable() {
  hackedValues.reserve(kSuffixTableSize);
  for (uint32_t i = 0; i < 27u * 27u * 27u * 27u; ++i) {
    char digits[4];
    int count = 0;
    uint32_t v = i;
    do {
      // Digits come out lowest first and are read backwards below. 28 gives "aa"; 27 gives "a`"
      // and is dropped.
      digits[count++] = static_cast<char>(v % 27 == 0 ? '`' : 'a' + static_cast<int>(v % 27) - 1);
      v /= 27;
    } while (v > 0);
    std::array<char, 4> entry{};
    bool letters = true;
    for (int d = 0; d < count; ++d) {
      char c = digits[count - 1 - d];
      if (c == '`') {
        letters = false;
        break;
      }
      entry[static_cast<size_t>(d)] = c;
    }
    if (letters) hackedValues.push_back(entry);
  }
}

}  // namespace Plovex::Numbers
