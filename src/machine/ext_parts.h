// An extended value taken apart, as the x87 extended format stores it: the
// sign, the 15-bit biased exponent (0 for zero and subnormals, 0x7fff for
// infinities and NaN) and the 64-bit significand with its explicit integer
// bit.  Code that works on the bits of extended values (the elementary
// functions, the decimal conversions) takes and gives these parts, so it is
// the same whichever type carries the extended values.
#pragma once

#include <cstdint>

namespace orbits {

inline constexpr int kExtExponentBias = 16383;
inline constexpr std::uint16_t kExtExponentMax = 0x7fff;

struct ExtParts {
  bool negative = false;
  std::uint16_t exponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const ExtParts&, const ExtParts&) = default;
};

}  // namespace orbits
