#include "machine/numeric.h"

namespace orbits {

void faultAtStore(ExtValue value, int location) {
  int code = pendingFault;
  pendingFault = 0;
  if (code == 0) code = isNanExt(Ext(value)) ? kFaultInvalid : kFaultOverflow;
  throw RunTimeError{code, location};
}

std::int16_t toInt16(Ext value, FaultSite where) {
  if (pendingFault != 0) faultAtStore(value.v, where.number);
  if (!fitsInt16(value)) throw RunTimeError{kFaultOverflow, where.number};  // NaN too
  return static_cast<std::int16_t>(integerOf(nearbyintExt(value)));         // ties to even
}

}  // namespace orbits
