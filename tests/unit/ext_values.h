// Extended values of the tests written as long double literals, and back,
// exactly, whatever format the long double has: the tests' values hold at
// most 64 significant bits, and every long double format holds those.
#pragma once

#include <cmath>
#include <vector>

#include "machine/numeric.h"

namespace orbits {

// x in the extended format; where long double is wider, its bits beyond the
// 64th are cut off (extOf) or rounded to nearest, ties to even.
inline Ext extRounded(long double x, bool toNearest) {
#if ORBITS_EXT_IS_SOFT
  if (std::isnan(x)) return Ext(static_cast<double>(x));
  if (std::isinf(x) || x == 0) return Ext(static_cast<double>(x));
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);  // x = m * 2^e, m in [1/2, 1)
  int biased = e - 1 + kExtExponentBias;
  int bits = 64;
  if (biased <= 0) {
    bits -= 1 - biased;
    biased = 0;
  }
  const long double scaled = std::ldexp(m, bits);
  const long double kept = toNearest ? std::nearbyint(scaled) : std::trunc(scaled);  // ties to even
  std::uint64_t significand = std::uint64_t{1} << 63;
  if (kept == std::ldexp(1.0L, 64)) {
    ++biased;  // rounded up into the next binade
  } else {
    significand = static_cast<std::uint64_t>(kept);
    if (biased == 0 && significand >> 63 != 0) biased = 1;  // up to the least normal value
  }
  return fromParts({std::signbit(x), static_cast<std::uint16_t>(biased), significand});
#else
  (void)toNearest;
  return Ext(x);
#endif
}
inline Ext extOf(long double x) { return extRounded(x, false); }

inline long double longDoubleOf(Ext value) {
#if ORBITS_EXT_IS_SOFT
  const ExtParts p = partsOf(value);
  if (p.exponent == kExtExponentMax) return static_cast<long double>(doubleOf(value));
  const int e = (p.exponent == 0 ? 1 : p.exponent) - kExtExponentBias - 63;
  const long double magnitude = std::ldexp(static_cast<long double>(p.significand), e);
  return p.negative ? -magnitude : magnitude;
#else
  return value.v;
#endif
}

// A long double literal as the nearest extended value holds it (itself where
// long double is the x87 format): 0.3L where long double is the quadruple
// format.
inline long double asExtended(long double x) { return longDoubleOf(extRounded(x, true)); }
inline std::vector<long double> asExtended(const std::vector<long double>& values) {
  std::vector<long double> out;
  for (const long double v : values) out.push_back(asExtended(v));
  return out;
}

inline std::vector<long double> longDoublesOf(const std::vector<Ext>& values) {
  std::vector<long double> out;
  for (const Ext v : values) out.push_back(longDoubleOf(v));
  return out;
}

}  // namespace orbits
