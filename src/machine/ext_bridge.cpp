// The bridge between the software extended type and the C library's long
// double where that is the x87 format, the same bits: the tests compare with
// the library through it.  Elsewhere there is no such long double (and none
// is needed: the decimal text and the elementary functions are our own).
#include "machine/numeric.h"

#if ORBITS_EXT_IS_SOFT && LDBL_MANT_DIG == 64

namespace orbits {

long double hardwareExt(Ext value) { return x87OfParts(partsOf(value)); }
Ext fromHardwareExt(long double value) { return fromParts(partsOfX87(value)); }

}  // namespace orbits

#endif
