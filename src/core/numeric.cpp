#include "core/numeric.h"

namespace orbits {

void faultAtStore(long double value, int location) {
  int code = pendingFault;
  pendingFault = 0;
  if (code == 0) code = std::isnan(value) ? kFaultInvalid : kFaultOverflow;
  throw RunTimeError{code, location};
}

std::int16_t toInt16(Ext value, std::source_location where) {
  const int location = static_cast<int>(where.line());
  if (pendingFault != 0) faultAtStore(value.v, location);
  if (std::isnan(value.v)) throw RunTimeError{kFaultOverflow, location};
  const long double rounded = nearbyintl(value.v);  // ties to even
  if (rounded < -32768.0L || rounded > 32767.0L) throw RunTimeError{kFaultOverflow, location};
  return static_cast<std::int16_t>(rounded);
}

}  // namespace orbits
