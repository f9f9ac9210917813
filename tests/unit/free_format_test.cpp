// links: orbits_console
#include "ext_values.h"
#include "console/free_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace orbits {
namespace {

struct Case {
  long double value;
  const char* text;
};

void expectTexts(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c)
    EXPECT_EQ(freeFormat(extOf(c->value)), c->text) << "value " << static_cast<double>(c->value);
}

// The values as the program holds them: singles, widened exactly.
TEST(FreeFormat, SinglePrecisionExamples) {
  const Case cases[] = {
      {0.0f, " 0 "},
      {2.0f, " 2 "},
      {-1.0f, "-1 "},
      {0.5f, " .5 "},
      {-2.5f, "-2.5 "},
      {172800.0f, " 172800 "},
      {86.4f, " 86.40000152587891 "},
      {0.1f, " .1000000014901161 "},
      {0.09f, " 9.000000357627869E-002 "},
      {1.989e30f, " 1.989000014062259E+030 "},
      {1e16f, " 1.000000027256422E+016 "},
      {-0.0f, " 0 "},
      {-0.09f, "-9.000000357627869E-002 "},
      {0.0005f, " 5.000000237487257E-004 "},
      {333166.0f, " 333166 "},
      {1e-45f, " 1.401298464324817E-045 "},  // the smallest single
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// Where positional and E-notation meet, and the 16-digit rounding itself.
TEST(FreeFormat, BoundariesAndRounding) {
  const Case cases[] = {
      {4503599627370495.0L, " 4503599627370495 "},  // 2^52 - 1, exact
      {9999999999999999.0L, " 9999999999999999 "},  // the largest positional integer
      {9999999999999998.0L, " 9999999999999998 "},  // the largest a double holds
      {9007199254740993.0L, " 9007199254740993 "},  // 2^53 + 1: no double holds it
      {400000.0L, " 400000 "},
      {1.0L, " 1 "},
      {10000000000000000.0L, " 1E+016 "},  // the point goes when no digit is left
      {99999999999999995.0L, " 1E+017 "},  // rounds up into the next decade
      {0.1L, " .1 "},
      {0.09999999999999999999L, " .1 "},  // rounds up to 0.1: positional
      {0.0999999999999999L, " 9.99999999999999E-002 "},
      {12345678901234565.0L, " 1.234567890123456E+016 "},  // a tie goes to the even digit
      {12345678901234575.0L, " 1.234567890123458E+016 "},
      {12345678901234566.0L, " 1.234567890123457E+016 "},
      {1.5L, " 1.5 "},
      {-1234.5L, "-1234.5 "},
      {1e-300L, " 1E-300 "},
      {1e300L, " 1E+300 "},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// Extended values beyond any single: the exponent keeps all its digits
// rather than losing one.
TEST(FreeFormat, ExponentsBeyondThreeDigits) {
  EXPECT_EQ(freeFormat(extOf(1e1000L)), " 1E+1000 ");
  EXPECT_EQ(freeFormat(extOf(-2.5e-1000L)), "-2.5E-1000 ");
}

TEST(FreeFormat, NonFiniteValuesGiveAReadableText) {
  EXPECT_EQ(freeFormat(extOf(std::numeric_limits<long double>::infinity())), " INF ");
  EXPECT_EQ(freeFormat(extOf(-std::numeric_limits<long double>::infinity())), "-INF ");
  EXPECT_EQ(freeFormat(extOf(std::numeric_limits<long double>::quiet_NaN())), " NAN ");
}

}  // namespace
}  // namespace orbits

namespace orbits {
namespace {

// Values a double holds take a faster conversion than other extended values:
// both must give the 16 digits that the exact extended conversion gives, ties
// to even included (2^-23 = 1.1920928955078125e-07 has 17 digits ending in 5).
std::string referenceDigits(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15Le", v);
  return text;
}

TEST(FreeFormat, DoubleHeldValuesGiveTheExtendedDigits) {
  std::mt19937_64 random(20261222);
  std::vector<long double> values;
  for (int e = -149; e <= 127; ++e) {
    values.push_back(std::ldexp(1.0L, e));  // exact ties among them
    values.push_back(std::ldexp(3.0L, e));
    values.push_back(std::ldexp(0x1.000001p0L, e));
  }
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = static_cast<std::uint32_t>(random()) & 0x7FFFFFFFu;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f) && f != 0) values.push_back(f);
  }
  int ties = 0;
  for (long double v : values) {
    const std::string ref = referenceDigits(v);
    char text[64];
    *std::to_chars(text, text + 63, static_cast<double>(v), std::chars_format::scientific, 15).ptr =
        '\0';
    ASSERT_EQ(ref, text) << "value " << static_cast<double>(v);
    char exact[80];
    std::snprintf(exact, sizeof exact, "%.40Le", v);
    const std::string e(exact);
    if (e.find('5', 17) == 17 && e.find_first_not_of('0', 18) == e.find('e')) ++ties;
  }
  EXPECT_GT(ties, 0) << "no exact tie at the 16th digit was tried";
}

}  // namespace
}  // namespace orbits
