// links: orbits_machine
// The correctly rounded arctangent, sine and cosine against MPFR: random
// extended values of every size, the quotients of singles the program forms,
// all singles of a stretch of [0, pi/2], arguments within a hair of a
// rounding boundary, and the special values.  The quick evaluation's error
// is measured against its bound, and the wide evaluation, which decides the
// hard cases, is checked on its own.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/elementary.h"
#include "mpfr_reference.h"

namespace orbits {
namespace {

namespace ref = mpfr_reference;
using ref::Function;

std::string show(ExtParts p) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%04x:%016llx", p.negative ? '-' : '+', p.exponent,
                static_cast<unsigned long long>(p.significand));
  return text;
}

ExtParts extOfSingle(float f) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  ExtParts p;
  p.negative = (bits >> 31) != 0;
  const int e = static_cast<int>((bits >> 23) & 0xff);
  std::uint64_t m = bits & 0x7fffff;
  if (e == 0 && m == 0) return p;
  int unbiased = e - 127;
  if (e == 0) {
    unbiased = -126;
    while ((m & 0x800000) == 0) m <<= 1, --unbiased;
  } else {
    m |= 0x800000;
  }
  p.exponent = static_cast<std::uint16_t>(unbiased + kExtExponentBias);
  p.significand = m << 40;
  return p;
}

// The quotient of two singles rounded to extended, from MPFR.
ExtParts quotient(float a, float b) {
  ref::Real x(64), y(64), q(64);
  ref::set(x.r, extOfSingle(a));
  ref::set(y.r, extOfSingle(b));
  mpfr_div(q.r, x.r, y.r, MPFR_RNDN);
  return ref::partsOfReal(q.r);
}

ExtParts randomExt(std::mt19937_64& rng, int lowExponent, int highExponent) {
  ExtParts p;
  p.negative = (rng() & 1) != 0;
  p.exponent = static_cast<std::uint16_t>(
      kExtExponentBias + lowExponent +
      static_cast<int>(rng() % static_cast<std::uint64_t>(highExponent - lowExponent + 1)));
  p.significand = rng() | (std::uint64_t{1} << 63);
  return p;
}

// Compares one argument's values with MPFR; returns the number of misses.
int missesAt(ExtParts x, bool withSinCos) {
  int misses = 0;
  const ExtParts a = atanParts(x), aRef = ref::atanOf(x);
  if (!(a == aRef)) {
    ++misses;
    ADD_FAILURE() << "atan " << show(x) << ": " << show(a) << ", MPFR " << show(aRef);
  }
  if (withSinCos) {
    ExtParts s, c, sRef, cRef;
    sinCosParts(x, s, c);
    ref::sinCosOf(x, sRef, cRef);
    if (!(s == sRef) || !(c == cRef)) {
      ++misses;
      ADD_FAILURE() << "sin, cos " << show(x) << ": " << show(s) << " " << show(c) << ", MPFR "
                    << show(sRef) << " " << show(cRef);
    }
  }
  return misses;
}

TEST(Elementary, RandomArgumentsMatchMpfr) {
  std::mt19937_64 rng(14);
  int misses = 0;
  // The arctangent over the whole range that matters (below 2^-40 it is the
  // argument, beyond 2^70 pi/2), the sine and cosine on [0, 2).
  for (int n = 0; n < 300000 && misses < 10; ++n)
    misses += missesAt(randomExt(rng, -40, 70), false);
  for (int n = 0; n < 200000 && misses < 10; ++n) {
    ExtParts x = randomExt(rng, -34, 0);
    x.negative = n % 8 == 0;
    misses += missesAt(x, true);
  }
  EXPECT_EQ(misses, 0);
}

// The arguments the program gives: quotients of singles (a difference over
// a clamped difference) for the arctangent, stored singles of [0, pi/2] for
// the sine and cosine.
TEST(Elementary, ProgramArgumentsMatchMpfr) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<float> coordinate(-6e12f, 6e12f);
  int misses = 0;
  for (int n = 0; n < 200000 && misses < 10; ++n) {
    const float dy = coordinate(rng), dx = n % 16 == 0 ? 1000.0f : coordinate(rng);
    misses += missesAt(quotient(dy, dx), false);
  }
  // Every single of a stretch near 1, and a stride through all of them up
  // to the single just above pi/2.
  constexpr std::uint32_t kLastAngle = 0x3FC90FDB;
  for (std::uint32_t bits = 0x3F800000 - 100000; bits < 0x3F800000 + 100000 && misses < 10; ++bits)
    misses += missesAt(extOfSingle(std::bit_cast<float>(bits)), true);
  for (std::uint32_t bits = 0; bits <= kLastAngle && misses < 10; bits += 4099)
    misses += missesAt(extOfSingle(std::bit_cast<float>(bits)), true);
  misses += missesAt(extOfSingle(std::bit_cast<float>(kLastAngle)), true);
  EXPECT_EQ(misses, 0);
}

// Arguments at which the exact value lies within 2^-120 of a midpoint (the
// quick evaluation cannot decide them; the wide one must).
TEST(Elementary, ArgumentsNearRoundingBoundariesMatchMpfr) {
  struct Family {
    const char* what;
    Function f;
    std::vector<ExtParts> arguments;
  };
  std::vector<Family> families = {
      {"atan of large x", Function::kAtan, ref::atanNearMidpointsBelowHalfPi(0, 128)},
      {"atan of small x", Function::kAtan,
       ref::nearMidpointsOfSmallArguments(Function::kAtan, 0, 20)},
      {"sin of small x", Function::kSin, ref::nearMidpointsOfSmallArguments(Function::kSin, 0, 10)},
      {"cos of small x", Function::kCos, ref::nearMidpointsOfSmallArguments(Function::kCos, 0, 30)},
  };
  for (const Family& family : families) {
    SCOPED_TRACE(family.what);
    ASSERT_GE(family.arguments.size(), 8u);
    int close = 0, beyondQuick = 0;
    const std::uint64_t wideBefore = elementary_detail::slowEvaluations();
    for (const ExtParts& x : family.arguments) {
      const double distance = ref::log2DistanceToMidpoint(family.f, x);
      if (distance < -120) ++close;
      if (distance < -126) ++beyondQuick;  // within every quick bound
      missesAt(x, family.f != Function::kAtan);
    }
    // Most of the constructed arguments are as close as intended, and those
    // the quick evaluation cannot decide went to the wide one.
    EXPECT_GE(close, static_cast<int>(family.arguments.size()) / 2);
    EXPECT_GE(elementary_detail::slowEvaluations() - wideBefore,
              static_cast<std::uint64_t>(beyondQuick));
    EXPECT_GT(beyondQuick, 0);
  }
}

TEST(Elementary, SpecialValues) {
  const std::uint16_t bias = kExtExponentBias;
  const ExtParts one{false, bias, std::uint64_t{1} << 63};
  const ExtParts inf{false, kExtExponentMax, std::uint64_t{1} << 63};
  const ExtParts nan{false, kExtExponentMax, 0xC000000000000001u};
  const ExtParts zero{}, minusZero{true, 0, 0};
  const ExtParts subnormal{false, 0, 12345}, largest{false, kExtExponentMax - 1, ~std::uint64_t{0}};
  const ExtParts justBelowTiny{false, static_cast<std::uint16_t>(bias - 33), ~std::uint64_t{0}};
  const ExtParts tinyEdge{false, static_cast<std::uint16_t>(bias - 32), std::uint64_t{1} << 63};
  for (const ExtParts& x : {one, zero, minusZero, subnormal, largest, justBelowTiny, tinyEdge})
    for (bool negative : {false, true}) {
      ExtParts v = x;
      v.negative = v.negative != negative;
      missesAt(v, v.exponent < bias + 1);
    }
  ExtParts minusInf = inf;
  minusInf.negative = true;
  EXPECT_EQ(atanParts(inf), ref::atanOf(largest));  // pi/2 rounded
  EXPECT_EQ(atanParts(minusInf),
            ref::atanOf(ExtParts{true, largest.exponent, largest.significand}));
  EXPECT_EQ(atanParts(minusZero), minusZero);
  ExtParts s, c;
  sinCosParts(minusZero, s, c);
  EXPECT_EQ(s, minusZero);
  EXPECT_EQ(c, one);
  // A NaN stays a NaN (made quiet); beyond 2, infinity and an unnormal
  // (no integer bit) give one too.
  EXPECT_EQ(atanParts(nan), nan);
  const ExtParts unnormal{false, bias, 0};
  EXPECT_EQ(atanParts(unnormal).exponent, kExtExponentMax);
  for (const ExtParts& x :
       {nan, inf, unnormal,
        ExtParts{false, static_cast<std::uint16_t>(bias + 1), one.significand}}) {
    sinCosParts(x, s, c);
    EXPECT_EQ(s.exponent, kExtExponentMax);
    EXPECT_NE(s.significand << 1, 0u);
    EXPECT_EQ(c.exponent, kExtExponentMax);
  }
}

// The quick evaluation's error stays well within the bound it relies on.
TEST(Elementary, QuickEvaluationStaysWithinItsBound) {
  std::mt19937_64 rng(7);
  double worstAtan = 0, worstSine = 0, worstCosine = 0;
  for (int n = 0; n < 20000; ++n) {
    ExtParts x = randomExt(rng, -32, 70);
    x.negative = false;
    worstAtan = std::max(worstAtan, elementary_detail::quickAtanGap(x));
    ExtParts y = randomExt(rng, -32, 0);
    y.negative = false;
    double s = 0, c = 0;
    if (elementary_detail::quickSinCosGaps(y, s, c)) {
      worstSine = std::max(worstSine, s);
      worstCosine = std::max(worstCosine, c);
    }
  }
  EXPECT_LT(worstAtan, elementary_detail::quickAtanBound() / 2);
  EXPECT_LT(worstSine, elementary_detail::quickSinCosBound() / 2);
  EXPECT_LT(worstCosine, elementary_detail::quickSinCosBound() / 2);
  RecordProperty("worstAtanGap", std::to_string(worstAtan));
  std::printf("quick gaps (units of 2^-127): atan %.2f, sin %.2f, cos %.2f\n", worstAtan, worstSine,
              worstCosine);
}

// The wide evaluation alone matches MPFR (it decides what the quick one
// cannot, so it gets arguments of every kind here too).
TEST(Elementary, WideEvaluationMatchesMpfr) {
  std::mt19937_64 rng(3);
  int misses = 0;
  for (int n = 0; n < 3000 && misses < 10; ++n) {
    const ExtParts x = randomExt(rng, -32, 90);
    const ExtParts a = elementary_detail::slowAtanParts(x), aRef = ref::atanOf(x);
    if (!(a == aRef))
      ++misses, ADD_FAILURE() << "atan " << show(x) << ": " << show(a) << " " << show(aRef);
    const ExtParts y = randomExt(rng, -32, 0);
    ExtParts s, c, sRef, cRef;
    elementary_detail::slowSinCosParts(y, s, c);
    ref::sinCosOf(y, sRef, cRef);
    if (!(s == sRef) || !(c == cRef)) ++misses, ADD_FAILURE() << "sin, cos " << show(y);
  }
  EXPECT_EQ(misses, 0);
}

// The wide evaluation's error stays well within its bound (measured against
// the same series twice as wide).
TEST(Elementary, WideEvaluationStaysWithinItsBound) {
  std::mt19937_64 rng(9);
  double worst = 0;
  for (int n = 0; n < 300; ++n)
    worst = std::max(worst, elementary_detail::wideGapRatio(randomExt(rng, -32, 90)));
  for (int n = 0; n < 300; ++n)
    worst = std::max(worst, elementary_detail::wideGapRatio(randomExt(rng, -32, 0)));
  EXPECT_LT(worst, 0.5);
  std::printf("wide gap: %.3f of its bound\n", worst);
}

// The wide evaluation is the exception: on random arguments the quick one
// decides.
TEST(Elementary, QuickEvaluationDecidesNearlyAlways) {
  std::mt19937_64 rng(5);
  const std::uint64_t before = elementary_detail::slowEvaluations();
  for (int n = 0; n < 100000; ++n) {
    atanParts(randomExt(rng, -32, 70));
    ExtParts s, c;
    sinCosParts(randomExt(rng, -32, -1), s, c);
  }
  EXPECT_LE(elementary_detail::slowEvaluations() - before, 2u);
}

}  // namespace
}  // namespace orbits
