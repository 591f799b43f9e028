// Money formatting: the worked values, the three styles and the edge cases.
#include <gtest/gtest.h>

#include <limits>

#include "core/numbers/NumericalFormatter.h"
#include "tests/support/TestSupport.h"

using Plovex::Numbers::NumericalFormatter;

// The length of the text decides how many digits stand before the point, and four digits are kept
// in all: 12345 has 5, so it splits into 12 and 34, while 1234567 has 7 and splits into 1 and 234.
// Up to four digits stay as they are.
TEST(NumericalFormatter, WorkedValuesInTheDefaultStyle) {
  NumericalFormatter f;
  EXPECT_EQ(f.FormatType, NumericalFormatter::Type::SYMBOLS4);
  EXPECT_EQ(f.Format(0), "0");
  EXPECT_EQ(f.Format(9999), "9999");
  EXPECT_EQ(f.Format(12345), "12.34K");
  EXPECT_EQ(f.Format(123456), "123.4K");
  EXPECT_EQ(f.Format(1234567), "1.234M");
  EXPECT_EQ(f.Format(12345678), "12.34M");
  EXPECT_EQ(f.Format(123456789), "123.4M");
  EXPECT_EQ(f.Format(1999999999), "1.999B") << "digits are cut, not rounded";
  EXPECT_EQ(f.Format(1'000'000'000'000), "1.000T");
  EXPECT_EQ(f.Format(999'999'999'999'999'999), "999.9Q");
}

TEST(NumericalFormatter, ExactlyFiveAndSevenDigits) {
  NumericalFormatter f;
  EXPECT_EQ(f.Format(10000), "10.00K") << "5 digits: the thousands rule";
  EXPECT_EQ(f.Format(99999), "99.99K");
  EXPECT_EQ(f.Format(999999), "999.9K");
  EXPECT_EQ(f.Format(1000000), "1.000M") << "7 digits: the general rule, one leading digit";
}

// The split counts characters, not digits. -1234 is 5 characters long, so two go before the point
// (-1) and two after it (23), while -999 has only 4 and stays whole.
TEST(NumericalFormatter, NegativeAmountsCountTheSignAsADigit) {
  NumericalFormatter f;
  EXPECT_EQ(f.Format(-1234), "-1.23K");
  EXPECT_EQ(f.Format(-999), "-999");
  EXPECT_EQ(f.Format(-12345), "-12.3K");
  EXPECT_EQ(f.Format(-123456), "-.123M") << "7 characters: a one-character leading part, the sign";
  EXPECT_EQ(f.Format(-1234567), "-1.23M");
}

// WITHOUT_DECIMALS keeps just the leading part. DEFAULT keeps the whole group of three after it,
// so 12345 loses nothing here.
TEST(NumericalFormatter, TheOtherStyles) {
  NumericalFormatter f;
  f.FormatType = NumericalFormatter::Type::WITHOUT_DECIMALS;
  EXPECT_EQ(f.Format(1234567), "1M");
  EXPECT_EQ(f.Format(12345), "12K");
  EXPECT_EQ(f.Format(999), "999");
  f.FormatType = NumericalFormatter::Type::DEFAULT;
  EXPECT_EQ(f.Format(1234567), "1.234M");
  EXPECT_EQ(f.Format(12345), "12.345K");
  EXPECT_EQ(f.Format(123456789012), "123.456B");
}

TEST(NumericalFormatter, NineteenDigitsAndMoreUseTheGeneratedSuffixesBuiltOnce) {
  NumericalFormatter f;
  // 18 digits, the longest amount that still takes a fixed suffix.
  EXPECT_EQ(f.Format(std::numeric_limits<int64_t>::max() / 10), "922.3Q");
  EXPECT_FALSE(f.SuffixTableBuilt()) << "built only when an amount of 19 digits comes";
  EXPECT_EQ(f.Format(1'000'000'000'000'000'000), "1.000b");
  EXPECT_TRUE(f.SuffixTableBuilt());
  EXPECT_EQ(f.Format(std::numeric_limits<int64_t>::max()), "9.223b");
  // 20 characters with the sign, hence two before the point: -9, then 22.
  EXPECT_EQ(f.Format(std::numeric_limits<int64_t>::min()), "-9.22b");
  // 22 characters give (22 - 1) / 3 - 5 = 2, which is suffix c.
  EXPECT_EQ(f.FormatNumberString("1234567890123456789012"), "1.234c");
  EXPECT_EQ(f.FormatNumberString(std::string(25, '9')), "9.999d");
  EXPECT_EQ(f.GeneratedSuffix(0), "a") << "entry 0 exists but no amount reaches it";
  EXPECT_EQ(f.GeneratedSuffix(25), "z");
  EXPECT_EQ(f.GeneratedSuffix(26), "aa");
  // Entries 0 to 25 are single letters and the next 26 x 26 = 676 are pairs, so pairs end at 701.
  EXPECT_EQ(f.GeneratedSuffix(701), "zz");
  EXPECT_EQ(f.GeneratedSuffix(702), "aaa");
  EXPECT_EQ(f.GeneratedSuffix(NumericalFormatter::kSuffixTableSize - 1), "zzzz");
  EXPECT_EQ(f.GeneratedSuffix(NumericalFormatter::kSuffixTableSize), "");
  // Suffix number m covers text lengths 3(m + 5) + 1 to 3(m + 5) + 3.
  EXPECT_EQ(f.FormatNumberString("1" + std::string(3 * (26 + 5), '0')), "1.000aa");
  // This length asks for entry kSuffixTableSize, one past the last.
  std::string beyond = "1" + std::string(3 * (NumericalFormatter::kSuffixTableSize + 5), '0');
  EXPECT_EQ(f.FormatNumberString(beyond), beyond) << "past the table the text is left as it is";
}

TEST(NumericalFormatter, FormattingIntoAKeptBufferAllocatesNothing) {
  NumericalFormatter f;
  std::string out;
  // Reserved before counting starts, so growth of the buffer is not counted.
  out.reserve(32);
  f.Format(1'000'000'000'000'000'000, out);  // builds the table first
  uint64_t allocations;
  {
    TestSupport::AllocationCounter counter;
    for (int64_t v : {int64_t{5}, int64_t{12345}, int64_t{-7654321}, int64_t{1'000'000'000'000'000'000}})
      f.Format(v, out);
    // Read before the assertions, whose own allocations must not count.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  // Each call replaces the text of the one before, so only the last value is left.
  EXPECT_EQ(out, "1.000b");
}
