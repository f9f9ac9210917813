// The arctangent, sine and cosine of extended values, correctly rounded (to
// nearest, ties to even, to the 64-bit significand).  They work on the parts
// of the values with integer arithmetic only, so every machine gives the same
// bits whichever type carries the extended values.
//
// Each is evaluated first in 128-bit fixed point with a table and a proven
// error bound; when the interval around that value holds a rounding
// boundary, the value is evaluated again by plain series in 256-bit fixed
// point (and wider still, should that not decide either).
#pragma once

#include <cstdint>

#include "machine/ext_parts.h"

namespace orbits {

ExtParts atanParts(ExtParts x);
// The sine and cosine of |x| <= 2 (every stored angle lies in [0, pi/2]);
// a larger or infinite argument gives the indefinite NaN.
void sinCosParts(ExtParts x, ExtParts& sine, ExtParts& cosine);

namespace elementary_detail {

// The wide evaluation alone, for the tests: what atanParts and sinCosParts
// give when the quick evaluation cannot decide.
ExtParts slowAtanParts(ExtParts x);
void slowSinCosParts(ExtParts x, ExtParts& sine, ExtParts& cosine);

// How often the wide evaluation ran in this thread (the tests look that the
// quick one decides nearly always).
std::uint64_t slowEvaluations();

// The gap between the quick value and the wide one, in units of 2^-127, and
// the bounds the quick evaluation relies on: atan for 2^-32 <= x, sine and
// cosine for 2^-32 <= x < 2 where the quick evaluation applies (false
// elsewhere).
double quickAtanGap(ExtParts x);
bool quickSinCosGaps(ExtParts x, double& sineGap, double& cosineGap);
double quickAtanBound();
// The largest gap between the 256-bit values (atan, and sine and cosine for
// x < 2) and the 512-bit ones, over the 256-bit bound: below 1 where the
// bound holds.
double wideGapRatio(ExtParts x);
double quickSinCosBound();

}  // namespace elementary_detail

}  // namespace orbits
