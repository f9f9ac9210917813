// links: orbits_machine
// The exact decimal conversions against the C library's extended ones
// (printf's "%.15Le" and strtold), where long double is the x87 format.
#include "machine/ext_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/numeric.h"

#if defined(ORBITS_HAVE_QUADMATH)
#include <quadmath.h>
#endif

namespace orbits {
namespace {

#if LDBL_MANT_DIG == 64

constexpr int kValues = 1000000;

// The C library's long double is the x87 format here, whichever type
// carries Ext.
ExtParts partsOfLongDouble(long double v) { return partsOf(fromHardwareExt(v)); }
long double longDoubleOf(ExtParts p) { return hardwareExt(fromParts(p)); }

// The digits and exponent of "%.15Le".
std::string libraryDecimal(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15Le", fabsl(v));
  std::string digits;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  return digits + " e" + std::to_string(std::atoi(p + 1));
}
std::string ownDecimal(long double v) {
  const Decimal16 d = decimal16(partsOfLongDouble(v));
  return std::string(d.digits, kDecimalDigits16) + " e" + std::to_string(d.exponent);
}

// Counts and reports the first few values that differ.
template <class Generate>
void expectSameDigits(const char* what, Generate generate) {
  std::mt19937_64 random(20261224);
  int differ = 0;
  for (int i = 0; i < kValues; ++i) {
    const long double v = generate(random);
    if (v == 0 || !std::isfinite(v)) continue;
    const std::string own = ownDecimal(v), library = libraryDecimal(v);
    if (own != library && ++differ <= 5) ADD_FAILURE() << what << ": " << own << " for " << library;
  }
  EXPECT_EQ(differ, 0) << what;
}

long double randomExtended(std::mt19937_64& random) {
  ExtParts p;
  p.negative = (random() & 1) != 0;
  p.exponent = static_cast<std::uint16_t>(random() % kExtExponentMax);  // zero: subnormal
  p.significand = random();
  if (p.exponent != 0) p.significand |= std::uint64_t{1} << 63;
  else p.significand >>= random() % 64;  // subnormals of every size
  return longDoubleOf(p);
}

// A value whose exact decimal expansion has 17 significant digits and ends
// in 5: a tie at the sixteenth digit (or the value one step beside it).
long double decimalTie(std::mt19937_64& random) {
  std::uint64_t n;
  long double v;
  if (random() % 4 == 0) {
    // n × 10^t with t = 0 … 3, exact while n × 5^t fits 64 bits.
    const int t = static_cast<int>(random() % 4);
    n = 10000000000000000ULL + random() % 90000000000000000ULL;
    n = n / 10 * 10 + 5;
    long double scale = 1;
    for (int i = 0; i < t; ++i) scale *= 10;
    v = static_cast<long double>(n) * scale;
  } else {
    // w × 5^r with w odd, divided by 10^t for t ≤ r: exact as w × 5^(r-t) × 2^-t.
    const int r = 1 + static_cast<int>(random() % 23);
    std::uint64_t five = 1;
    for (int i = 0; i < r; ++i) five *= 5;
    const std::uint64_t low = (10000000000000000ULL + five - 1) / five,
                        high = 99999999999999999ULL / five;
    if (high < low) return 0;
    std::uint64_t w = low + random() % (high - low + 1);
    if (w % 2 == 0) w = w + 1 <= high ? w + 1 : w - 1;
    if (w < low) return 0;
    const int t = 1 + static_cast<int>(random() % static_cast<unsigned>(r));
    std::uint64_t rest = w;
    for (int i = 0; i < r - t; ++i) rest *= 5;
    v = ldexpl(static_cast<long double>(rest), -t);
  }
  switch (random() % 4) {
    case 0: return nextafterl(v, 0);
    case 1: return nextafterl(v, HUGE_VALL);
    default: return v;
  }
}

TEST(ExtDecimal, SixteenDigitsAsTheLibraryPrintsThem) {
  expectSameDigits("extended", randomExtended);
  expectSameDigits("single", [](std::mt19937_64& random) {
    const auto bits = static_cast<std::uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return static_cast<long double>(f);
  });
  expectSameDigits("double", [](std::mt19937_64& random) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return static_cast<long double>(d);
  });
  expectSameDigits("tie", decimalTie);
}

TEST(ExtDecimal, RoundingAtTheEdges) {
  const long double cases[] = {
      LDBL_MAX,
      LDBL_MIN,
      LDBL_TRUE_MIN,
      9999999999999999.5L,
      99999999999999995.0L,
      999999999999999950.0L,
      1e27L,
      1e-27L,
      0.5L,
      1.0L,
  };
  for (const long double v : cases) EXPECT_EQ(ownDecimal(v), libraryDecimal(v)) << ownDecimal(v);
}

// Whole numbers take their digits straight from the integer; those beside
// them (and those of 17 digits) still go the general way.
TEST(ExtDecimal, WholeNumbersAsTheLibraryPrintsThem) {
  std::vector<long double> cases = {1.0L, 2.0L, 3.0L, 0.5L, 1.5L, 3.25L, 4611686018427387904.0L};
  long double ten = 1;
  for (int k = 0; k <= 17; ++k, ten *= 10)
    for (const long double v : {ten - 1, ten, ten + 1, ten - 0.5L, ten + 0.5L, nextafterl(ten, 0)})
      cases.push_back(v);
  for (const long double v : cases) {
    if (v > 0) {  // EXPECT_EQ is an if-else of its own
      EXPECT_EQ(ownDecimal(v), libraryDecimal(v)) << ownDecimal(v);
    }
  }
  expectSameDigits("whole", [](std::mt19937_64& random) {
    std::uint64_t limit = 1;
    for (int i = 1 + static_cast<int>(random() % 17); i > 0; --i) limit *= 10;
    return static_cast<long double>(random() % limit);
  });
}

// mantissa × 10^exponent read both ways.
void expectSameReading(std::uint64_t mantissa, long exponent, bool negative, int& differ) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%llue%ld", negative ? "-" : "",
                static_cast<unsigned long long>(mantissa), exponent);
  const ExtParts own = extFromDecimal(mantissa, exponent, negative);
  const ExtParts library = partsOfLongDouble(std::strtold(text, nullptr));
  if (!(own == library) && ++differ <= 5)
    ADD_FAILURE() << text << ": " << std::hex << own.exponent << ' ' << own.significand << " for "
                  << library.exponent << ' ' << library.significand;
}

std::uint64_t randomMantissa(std::mt19937_64& random) {
  // 1 to 18 digits, the most often 18.
  const int digits = random() % 2 ? 18 : 1 + static_cast<int>(random() % 18);
  std::uint64_t limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return random() % limit;
}

TEST(ExtDecimal, ReadsAsStrtold) {
  std::mt19937_64 random(1224);
  int differ = 0;
  for (int i = 0; i < kValues; ++i) {
    const std::uint64_t mantissa = randomMantissa(random);
    const bool negative = (random() & 1) != 0;
    long exponent;
    switch (i % 3) {
      case 0: exponent = static_cast<long>(random() % 9990) - 4990; break;  // overflow, subnormals
      case 1: exponent = static_cast<long>(random() % 661) - 330; break;
      default: exponent = static_cast<long>(random() % 80) - (i % 2 ? 4970 : -4900); break;
    }
    expectSameReading(mantissa, exponent, negative, differ);
  }
  EXPECT_EQ(differ, 0);
}

// Decimal numbers exactly at a midpoint between two extended values, and one
// or two units of the mantissa's last digit beside it: M × 10^d with d > 0
// and M × 5^d ≡ 2^w + delta modulo 2^(w+1), where M × 5^d has 65 + w bits.
TEST(ExtDecimal, ReadsMidpointsAsStrtold) {
  using u128 = unsigned __int128;
  std::mt19937_64 random(5);
  int differ = 0, made = 0;
  for (int i = 0; made < kValues && i < 4 * kValues; ++i) {
    const int d = 3 + static_cast<int>(random() % 25);
    u128 five = 1;
    for (int j = 0; j < d; ++j) five *= 5;
    const std::uint64_t start = 100000000000000000ULL + random() % 900000000000000000ULL;
    const u128 product = start * five;
    int bits = 0;
    while (bits < 128 && (product >> bits) != 0) ++bits;
    const int w = bits - 65;
    if (w < 0 || w + 1 >= 60) continue;
    const u128 modulus = u128{1} << (w + 1);
    // The inverse of 5^d modulo 2^(w+1), by Newton's iteration.
    u128 inverse = five;
    for (int j = 0; j < 7; ++j) inverse *= 2 - five * inverse;
    const long delta = static_cast<long>(random() % 5) - 2;
    const u128 target =
        ((u128{1} << w) + static_cast<u128>(static_cast<__int128>(delta))) % modulus;
    const u128 residue = (target * inverse) % modulus;
    const u128 mantissa = start - start % modulus + residue;
    if (mantissa >= 1000000000000000000ULL || mantissa == 0) continue;
    const u128 scaled = mantissa * five;
    int scaledBits = 0;
    while (scaledBits < 128 && (scaled >> scaledBits) != 0) ++scaledBits;
    if (scaledBits != bits) continue;
    ++made;
    expectSameReading(static_cast<std::uint64_t>(mantissa), d, false, differ);
  }
  EXPECT_GT(made, kValues / 2);
  EXPECT_EQ(differ, 0);
}

#if defined(ORBITS_HAVE_QUADMATH)
// The 18-digit decimals nearest to midpoints of random extended values, and
// their neighbours in the last digit.
TEST(ExtDecimal, ReadsDecimalsNearMidpointsAsStrtold) {
  std::mt19937_64 random(7);
  int differ = 0;
  for (int i = 0; i < kValues; ++i) {
    const long double v = fabsl(randomExtended(random));
    if (v == 0 || v == LDBL_MAX) continue;
    const __float128 midpoint = (static_cast<__float128>(v) + nextafterl(v, HUGE_VALL)) / 2;
    char text[64];
    quadmath_snprintf(text, sizeof text, "%.17Qe", midpoint);
    std::uint64_t mantissa = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    const long exponent = std::atol(p + 1) - 17;
    mantissa += static_cast<std::uint64_t>(static_cast<long>(random() % 3) - 1);
    expectSameReading(mantissa, exponent, false, differ);
  }
  EXPECT_EQ(differ, 0);
}
#endif

#endif  // LDBL_MANT_DIG == 64

// Values whose digits and bits are known, checked with any long double.
TEST(ExtDecimal, KnownDigits) {
  struct Case {
    ExtParts parts;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {{false, 0x3fff, 0x8000000000000000ULL}, "1000000000000000", 0},  // 1
      {{true, 0x3ffb, 0xcccccccccccccccdULL}, "1000000000000000", -1},  // -0.1
      {{false, 0x4034, 0xaf715175ad2e1400ULL},
       "1234567890123456",
       16},  // ...565: the tie goes to even
      {{false, 0x4037, 0xb1a2bc2ec4fffd80ULL},
       "1000000000000000",
       17},  // 99999999999999995: up a decade
      {{false, 0x4037, 0xb1a2bc2ec4fffd7fULL}, "9999999999999999", 16},     // just below it
      {{false, 0x0000, 0x0000000000000001ULL}, "3645199531882475", -4951},  // the least subnormal
      {{false, 0x7ffe, 0xffffffffffffffffULL}, "1189731495357232", 4932},   // the largest value
  };
  for (const Case& c : cases) {
    const Decimal16 d = decimal16(c.parts);
    EXPECT_EQ(std::string(d.digits, kDecimalDigits16), c.digits) << c.digits;
    EXPECT_EQ(d.exponent, c.exponent) << c.digits;
  }
}

TEST(ExtDecimal, KnownReadings) {
  struct Case {
    std::uint64_t mantissa;
    long exponent;
    ExtParts parts;
  };
  const Case cases[] = {
      {3, -1, {false, 0x3ffd, 0x999999999999999aULL}},
      {123456789012345678, 0, {false, 0x4037, 0xdb4da5d31879a700ULL}},  // 57 bits: exact
      {1, 4932, {false, 0x7ffe, 0xd72cb2a95c7ef6cdULL}},
      {12, 4931, {false, 0x7fff, 0x8000000000000000ULL}},   // beyond the largest: infinity
      {36, -4952, {false, 0x0000, 0x0000000000000001ULL}},  // the least subnormal
      {18, -4952, {false, 0x0000, 0x0000000000000000ULL}},  // below half of it: zero
      {0, 5000, {false, 0x0000, 0x0000000000000000ULL}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(extFromDecimal(c.mantissa, c.exponent, false), c.parts)
        << c.mantissa << 'e' << c.exponent;
  EXPECT_EQ(extFromDecimal(5, -1, true), (ExtParts{true, 0x3ffe, 0x8000000000000000ULL}));
}

}  // namespace
}  // namespace orbits
