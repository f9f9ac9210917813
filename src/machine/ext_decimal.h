// Exact conversions between extended values and decimal numbers, in integer
// arithmetic only, so that they give the same digits and the same bits
// whichever type carries the extended values.  Both round to nearest, ties
// to even, on the exact value.
#pragma once

#include <cstdint>

#include "machine/ext_parts.h"

namespace orbits {

inline constexpr int kDecimalDigits16 = 16;

// A finite nonzero magnitude rounded to 16 significant digits: the digits
// ('0' to '9', the first nonzero) and the decimal exponent of the first.
struct Decimal16 {
  char digits[kDecimalDigits16];
  int exponent;
};

// The sign is ignored; the value must be finite and nonzero.
Decimal16 decimal16(ExtParts value);

// mantissa × 10^exponent rounded to the nearest extended value, with the
// sign given: beyond the largest finite value it is infinity, below the
// smallest subnormal it is a (signed) zero, and in between the subnormals
// keep what bits they can.
ExtParts extFromDecimal(std::uint64_t mantissa, long exponent, bool negative);

}  // namespace orbits
