// An extended value taken apart, as the x87 extended format stores it: the
// sign, the 15-bit biased exponent (0 for zero and subnormals, 0x7fff for
// infinities and NaN) and the 64-bit significand with its explicit integer
// bit.  Code that works on the bits of extended values (the elementary
// functions, the decimal conversions) takes and gives these parts, so it is
// the same whichever type carries the extended values.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace orbits {

inline constexpr int kExtExponentBias = 16383;
inline constexpr std::uint16_t kExtExponentMax = 0x7fff;

struct ExtParts {
  bool negative = false;
  std::uint16_t exponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const ExtParts&, const ExtParts&) = default;
};

#if LDBL_MANT_DIG == 64
// The parts of an x87 long double and back: the significand in the low
// eight bytes, the sign and exponent in the next two.
inline ExtParts partsOfX87(long double value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, 10);
  ExtParts parts;
  std::memcpy(&parts.significand, bytes, 8);
  const std::uint16_t top = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
  parts.negative = (top & 0x8000) != 0;
  parts.exponent = static_cast<std::uint16_t>(top & 0x7fff);
  return parts;
}
inline long double x87OfParts(ExtParts parts) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &parts.significand, 8);
  const unsigned top = parts.exponent | (parts.negative ? 0x8000u : 0u);
  bytes[8] = static_cast<unsigned char>(top & 0xff);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  long double value;
  std::memcpy(&value, bytes, sizeof(long double));
  return value;
}
#endif

}  // namespace orbits
