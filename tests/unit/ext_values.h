// Extended values of the tests written as long double literals, and back,
// exactly, whatever format the long double has: the tests' values hold at
// most 64 significant bits, and every long double format holds those.
#pragma once

#include <cmath>
#include <vector>

#include "machine/numeric.h"

namespace orbits {

inline Ext extOf(long double x) {
#if ORBITS_EXT_IS_SOFT
  if (std::isnan(x)) return Ext(static_cast<double>(x));
  if (std::isinf(x) || x == 0) return Ext(static_cast<double>(x));
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);  // x = m * 2^e, m in [1/2, 1)
  auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  int biased = e - 1 + kExtExponentBias;
  if (biased <= 0) {
    significand >>= 1 - biased;
    biased = 0;
  }
  return fromParts({std::signbit(x), static_cast<std::uint16_t>(biased), significand});
#else
  return Ext(x);
#endif
}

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

inline std::vector<long double> longDoublesOf(const std::vector<Ext>& values) {
  std::vector<long double> out;
  for (const Ext v : values) out.push_back(longDoubleOf(v));
  return out;
}

}  // namespace orbits
