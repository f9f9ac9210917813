// The x86-64-only bridge: with the software extended type, the elementary
// functions and the decimal text still come from the C library, through its
// long double, which on x86-64 is the same format bit for bit.  Elsewhere
// there is no such long double; the program's own elementary functions and
// decimal conversions need none, and the bridge is left out.
#include "machine/numeric.h"

#if ORBITS_EXT_IS_SOFT && LDBL_MANT_DIG == 64

namespace orbits {

long double hardwareExt(Ext value) {
  const ExtParts parts = partsOf(value);
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &parts.significand, 8);
  const unsigned top = parts.exponent | (parts.negative ? 0x8000u : 0u);
  bytes[8] = static_cast<unsigned char>(top & 0xff);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  long double hardware;
  std::memcpy(&hardware, bytes, sizeof hardware);
  return hardware;
}

Ext fromHardwareExt(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  ExtParts parts;
  std::memcpy(&parts.significand, bytes, 8);
  const unsigned top = bytes[8] | bytes[9] << 8;
  parts.negative = (top & 0x8000) != 0;
  parts.exponent = static_cast<std::uint16_t>(top & 0x7fff);
  return fromParts(parts);
}

}  // namespace orbits

#endif
