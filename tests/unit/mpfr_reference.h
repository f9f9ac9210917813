// The arctangent, sine and cosine of extended values from MPFR, rounded once
// to 64 bits (to nearest, ties to even), and arguments constructed so that
// the exact value lies very near a rounding boundary.  Values go in and out
// as their parts, so no platform type is involved.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <vector>

#include "machine/ext_parts.h"

namespace orbits::mpfr_reference {

// A value of MPFR precision `bits`, freed at the end of its scope.
struct Real {
  mpfr_t r;
  explicit Real(mpfr_prec_t bits = 64) { mpfr_init2(r, bits); }
  ~Real() { mpfr_clear(r); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

// A finite extended value, exactly.
inline void set(mpfr_t out, ExtParts x) {
  const int unbiased = x.exponent == 0 ? 1 - kExtExponentBias : x.exponent - kExtExponentBias;
  mpfr_set_uj_2exp(out, x.significand, unbiased - 63, MPFR_RNDN);
  if (x.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// A value already rounded to 64 bits, in the normal or subnormal range.
inline ExtParts partsOfReal(const mpfr_t value) {
  ExtParts p;
  p.negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value)) return p;
  const long unbiased = mpfr_get_exp(value) - 1;  // value = 1.xxx 2^unbiased
  Real scaled(64);
  long biased = unbiased + kExtExponentBias;
  long shift = 63 - unbiased;
  if (biased < 1) {
    shift = 63 + kExtExponentBias - 1;
    biased = 0;
  }
  mpfr_mul_2si(scaled.r, value, shift, MPFR_RNDN);
  mpfr_abs(scaled.r, scaled.r, MPFR_RNDN);
  p.significand = mpfr_get_uj(scaled.r, MPFR_RNDN);
  p.exponent = static_cast<std::uint16_t>(biased);
  return p;
}

inline ExtParts atanOf(ExtParts x) {
  Real in(64), out(64);
  set(in.r, x);
  mpfr_atan(out.r, in.r, MPFR_RNDN);
  return partsOfReal(out.r);
}

inline void sinCosOf(ExtParts x, ExtParts& sine, ExtParts& cosine) {
  Real in(64), s(64), c(64);
  set(in.r, x);
  mpfr_sin_cos(s.r, c.r, in.r, MPFR_RNDN);
  sine = partsOfReal(s.r);
  cosine = partsOfReal(c.r);
}

// The nearest extended value to a positive normal real.
inline ExtParts nearestExt(const mpfr_t value) {
  Real rounded(64);
  mpfr_set(rounded.r, value, MPFR_RNDN);
  return partsOfReal(rounded.r);
}

// log2 of the distance from f(x) to the nearest midpoint between extended
// values, relative to f(x) (f evaluated with 256 bits).
enum class Function { kAtan, kSin, kCos };
inline double log2DistanceToMidpoint(Function f, ExtParts x) {
  Real in(256), y(256), scaled(256), fraction(256);
  set(in.r, x);
  switch (f) {
    case Function::kAtan: mpfr_atan(y.r, in.r, MPFR_RNDN); break;
    case Function::kSin: mpfr_sin(y.r, in.r, MPFR_RNDN); break;
    case Function::kCos: mpfr_cos(y.r, in.r, MPFR_RNDN); break;
  }
  mpfr_abs(y.r, y.r, MPFR_RNDN);
  // y in units of its last place (64 bits), minus the integer part, minus 1/2.
  mpfr_mul_2si(scaled.r, y.r, 64 - mpfr_get_exp(y.r), MPFR_RNDN);
  mpfr_frac(fraction.r, scaled.r, MPFR_RNDN);
  mpfr_sub_d(fraction.r, fraction.r, 0.5, MPFR_RNDN);
  mpfr_abs(fraction.r, fraction.r, MPFR_RNDN);
  if (mpfr_zero_p(fraction.r)) return -1000;
  return static_cast<double>(mpfr_get_exp(fraction.r)) - 64;
}

// Arguments whose arctangent lies within about 2^-(64 + 2 log2 x) of a
// midpoint: below pi/2 the arctangent of a large x is pi/2 - 1/x + ..., and
// the x nearest tan(midpoint) puts it within atan'(x) ulp(x)/2 of it.  One
// argument per midpoint, `count` midpoints going down from pi/2 from
// `skip` midpoints below it on.
inline std::vector<ExtParts> atanNearMidpointsBelowHalfPi(int skip, int count) {
  std::vector<ExtParts> out;
  Real halfPi(256), y(256), x(256), step(256);
  mpfr_const_pi(halfPi.r, MPFR_RNDN);
  mpfr_div_2ui(halfPi.r, halfPi.r, 1, MPFR_RNDN);
  // The midpoints below pi/2: (floor(pi/2 2^63) - j + 1/2) 2^-63.
  mpfr_mul_2ui(y.r, halfPi.r, 63, MPFR_RNDN);
  mpfr_floor(y.r, y.r);
  mpfr_sub_d(y.r, y.r, 0.5 + skip, MPFR_RNDN);
  for (int j = 0; j < count; ++j) {
    mpfr_div_2ui(step.r, y.r, 63, MPFR_RNDN);
    mpfr_tan(x.r, step.r, MPFR_RNDN);
    out.push_back(nearestExt(x.r));
    mpfr_sub_ui(y.r, y.r, 1, MPFR_RNDN);
  }
  return out;
}

// Arguments 2^-32 <= x < 2^-29 at which f(x) = x - x^3/3 ... (atan),
// x - x^3/6 ... (sin) or 1 - x^2/2 ... (cos) lies within about 2^-125 of a
// midpoint: the distance of f(x) from its grid moves by about 2^-63 of a
// last place from one x to the next, so for each half-integer it passes,
// the x at which it is nearest is found by a few secant steps on the
// significand.  `count` arguments from `first` on.
inline std::vector<ExtParts> nearMidpointsOfSmallArguments(Function f, std::int64_t first,
                                                           int count) {
  std::vector<ExtParts> out;
  // g(x): the distance of f(x) from x (or from 1), in last places of x (or
  // of the values just below 1).
  auto g = [f](const mpfr_t x, mpfr_t out) {
    Real y(320);
    switch (f) {
      case Function::kAtan: mpfr_atan(y.r, x, MPFR_RNDN); break;
      case Function::kSin: mpfr_sin(y.r, x, MPFR_RNDN); break;
      case Function::kCos: mpfr_cos(y.r, x, MPFR_RNDN); break;
    }
    if (f == Function::kCos) {
      mpfr_ui_sub(out, 1, y.r, MPFR_RNDN);
      mpfr_mul_2ui(out, out, 64, MPFR_RNDN);
    } else {
      mpfr_sub(out, x, y.r, MPFR_RNDN);
      mpfr_mul_2si(out, out, 64 - mpfr_get_exp(x), MPFR_RNDN);
    }
  };
  for (std::int64_t k = first; static_cast<int>(out.size()) < count; ++k) {
    // Solve g(m 2^e) = k + 1/2 over the significand m, with e = -95 (x in
    // [2^-32, 2^-31)) and up, the binade g reaches k + 1/2 in.
    for (int e = -95; e <= -93; ++e) {
      Real lo(320), hi(320), glo(320), ghi(320), target(320);
      mpfr_set_d(target.r, static_cast<double>(k) + 0.5, MPFR_RNDN);
      mpfr_set_ui_2exp(lo.r, 1, 63 + e, MPFR_RNDN);
      mpfr_set_ui_2exp(hi.r, 1, 64 + e, MPFR_RNDN);
      mpfr_nextbelow(hi.r);
      g(lo.r, glo.r);
      g(hi.r, ghi.r);
      if (mpfr_cmp(glo.r, target.r) > 0 || mpfr_cmp(ghi.r, target.r) < 0) continue;
      // Bisection on the real line, then the nearest significand.
      Real mid(320), gmid(320);
      for (int it = 0; it < 140; ++it) {
        mpfr_add(mid.r, lo.r, hi.r, MPFR_RNDN);
        mpfr_div_2ui(mid.r, mid.r, 1, MPFR_RNDN);
        g(mid.r, gmid.r);
        if (mpfr_cmp(gmid.r, target.r) < 0) mpfr_set(lo.r, mid.r, MPFR_RNDN);
        else mpfr_set(hi.r, mid.r, MPFR_RNDN);
      }
      out.push_back(nearestExt(lo.r));
      break;
    }
    if (k > first + 4 * count + 64) break;
  }
  return out;
}

}  // namespace orbits::mpfr_reference
