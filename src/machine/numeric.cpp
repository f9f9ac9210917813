#include "machine/numeric.h"

namespace orbits {

void faultAtStore(long double value, int location) {
  int code = pendingFault;
  pendingFault = 0;
  if (code == 0) code = std::isnan(value) ? kFaultInvalid : kFaultOverflow;
  throw RunTimeError{code, location};
}

std::int16_t toInt16(Ext value, FaultSite where) {
  if (pendingFault != 0) faultAtStore(value.v, where.number);
  if (!fitsInt16(value)) throw RunTimeError{kFaultOverflow, where.number};  // NaN too
  return static_cast<std::int16_t>(nearbyintl(value.v));  // ties to even
}

}  // namespace orbits
