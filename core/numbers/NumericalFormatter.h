#pragma once
// Short money texts with a magnitude suffix: 12345 gives "12.34K", 1234567 gives
// "1.234M". Digits are cut, never rounded, and the cut works on the decimal text, so a minus
// sign counts as a digit position (-1234 gives "-1.23K").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plovex::Numbers {

class NumericalFormatter {
 public:
  enum class Type : int32_t { DEFAULT = 0, WITHOUT_DECIMALS = 1, SYMBOLS4 = 2 };

  Type FormatType = Type::SYMBOLS4;

  std::string Format(int64_t number);
  // By the length n of the text: n < 5 unchanged, 5 or 6 thousands ("K"), 7 and more the
  // general rule with "M", "B", "T", "Q" and, from 19 digits on, the generated suffixes.
  // A text longer than the generated table reaches (over 1.4 million characters) is
  // returned unchanged.
  std::string FormatNumberString(std::string_view text);

  // The same into `out` (cleared first), so a caller that keeps `out` allocates nothing.
  void Format(int64_t number, std::string& out);
  void FormatNumberString(std::string_view text, std::string& out);

  // Entry m of the generated suffix table ("a", "b", ... "zzzz"), building the table if it
  // was not built yet; empty past its end.
  std::string_view GeneratedSuffix(size_t m);
  bool SuffixTableBuilt() const { return !hackedValues.empty(); }
  static constexpr size_t kSuffixTableSize = 475254;  // 26 + 26^2 + 26^3 + 26^4

 private:
  void FormatThousands(std::string_view text, std::string& out);
  void FormatGeneral(std::string_view text, std::string& out);
  // False when the text is longer than the table reaches.
  bool GetSuffixForNumber(std::string_view text, std::string_view& suffix);
  void CreateNumericalFormat(std::string_view leading, std::string_view decimals, std::string_view suffix,
                             std::string& out) const;
  void BuildSuffixTable();

  // The generated suffixes, shortest first and alphabetical within a length, each in four
  // bytes padded with NULs (1.9 MB rather than 475,254 separate strings). Built on the first
  // amount of 19 digits or more and kept for the formatter's lifetime.
  std::vector<std::array<char, 4>> hackedValues;
};

}  // namespace Plovex::Numbers
