// links: orbits_console
// The reading rule of numeric line input.
#include "ext_values.h"
#include "console/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "machine/cp866.h"

namespace orbits {
namespace {

struct Case {
  const char* line;  // UTF-8, converted to code page 866
  int count;
  std::vector<long double> expected;
};

// Values are compared exactly: each must be the extended value nearest to
// the decimal number typed (the literal, rounded to the extended format where
// long double is wider).
const Case kCases[] = {
    // The typed forms.
    {"-.5", 1, {-0.5L}},
    {".5", 1, {0.5L}},
    {"+7", 1, {7.0L}},
    {"1e3", 1, {1000.0L}},
    {"1D3", 1, {1000.0L}},
    {"1d3", 1, {1000.0L}},
    {"1E+3", 1, {1000.0L}},
    {"2.5E-1", 1, {0.25L}},
    {"5.", 1, {5.0L}},
    {"7.e1", 1, {70.0L}},
    {"   \t42", 1, {42.0L}},
    // Correctly rounded in the extended format from all digits, not from a
    // double and not digit by digit.
    {"0.3", 1, {0.3L}},
    {"86.4", 1, {86.4L}},
    {"123456789.123456789", 1, {123456789.123456789L}},
    {"123456789012345678", 1, {123456789012345678.0L}},
    {"5.97e24", 1, {5.97e24L}},
    {"1E39", 1, {1e39L}},  // too large for a single: the caller decides
    // The zero cases.
    {"--5", 1, {0.0L}},
    {"-", 1, {0.0L}},
    {".", 1, {0.0L}},
    {"", 3, {0.0L, 0.0L, 0.0L}},
    {"ДА", 1, {0.0L}},
    {"0.000000000000000001", 1, {0.0L}},   // 19 digits, leading zeros count
    {"0.00000000000000001", 1, {1e-17L}},  // 18 digits
    {"1234567890123456789", 1, {0.0L}},
    {"5E", 1, {0.0L}},
    {"5E+", 1, {0.0L}},
    {"5Ex", 1, {0.0L}},
    {".E5", 1, {0.0L}},
    {"1e306", 1, {1e306L}},
    {"1e307", 1, {0.0L}},
    {"1e-306", 1, {1e-306L}},
    {"1e-307", 1, {0.0L}},
    {"10e306", 1, {1e307L}},     // the decimal exponent is 306
    {"0.1e-305", 1, {1e-306L}},  // ... and here -306
    {"0.01e-305", 1, {0.0L}},    // ... and here -307
    {"1e99999999999999999999999", 1, {0.0L}},
    {"1e-99999999999999999999999", 1, {0.0L}},
    // Separators: blanks and at most one comma.
    {"5,97", 2, {5.0L, 97.0L}},
    {"5.97 46 0 0 58.97", 5, {5.97L, 46.0L, 0.0L, 0.0L, 58.97L}},
    {"5.97,46,0,0,58.97", 5, {5.97L, 46.0L, 0.0L, 0.0L, 58.97L}},
    {"1 , 2", 2, {1.0L, 2.0L}},
    {",3", 2, {0.0L, 3.0L}},
    {"1,,2", 3, {1.0L, 0.0L, 2.0L}},
    {"1.2.3", 2, {1.2L, 0.3L}},
    {"-5-3", 2, {-5.0L, -3.0L}},
    // A character that cannot begin a number stops the reading for good.
    {"12abc,5", 3, {12.0L, 0.0L, 0.0L}},
    {"3 x 4", 2, {3.0L, 0.0L}},
    // Where reading goes on after a number rejected for its exponent.
    {"5E,3", 2, {0.0L, 3.0L}},
    {"1e400 2", 2, {0.0L, 2.0L}},
    // Too few and too many numbers.
    {"4", 3, {4.0L, 0.0L, 0.0L}},
    {"1 2 3", 2, {1.0L, 2.0L}},
    // "&" fields read as 0 and never fail.
    {"&H1F", 1, {0.0L}},
    {"&H1F,4", 2, {0.0L, 4.0L}},
    {"&", 2, {0.0L, 0.0L}},
    {"&O777777777777777777777 6", 2, {0.0L, 6.0L}},
};

TEST(NumberReader, ReadsEveryLineAsSpecified) {
  for (const Case& c : kCases) {
    const std::vector<long double> got =
        longDoublesOf(readNumberList(utf8ToCp866(c.line), c.count));
    ASSERT_EQ(got.size(), c.expected.size()) << "line \"" << c.line << "\"";
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], asExtended(c.expected[i])) << "line \"" << c.line << "\", number " << i + 1;
  }
}

TEST(NumberReader, RejectedNumbersArePositiveZero) {
  for (const char* line : {"--5", "-", "-1e400", "-5E", "-0.0000000000000000001"}) {
    const long double value = longDoubleOf(readNumberList(line, 1)[0]);
    EXPECT_EQ(value, 0.0L) << line;
    EXPECT_FALSE(std::signbit(value)) << line;
  }
}

TEST(NumberReader, ReadsAsManyNumbersAsAsked) {
  EXPECT_TRUE(readNumberList("1 2", 0).empty());
  const std::vector<long double> many = longDoublesOf(readNumberList("1 2 3", 64));
  ASSERT_EQ(many.size(), 64u);
  EXPECT_EQ(many[2], 3.0L);
  EXPECT_EQ(many[63], 0.0L);
}

}  // namespace
}  // namespace orbits
