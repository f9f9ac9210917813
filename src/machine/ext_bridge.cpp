// The x86-64-only bridge: with the software extended type, the elementary
// functions and the decimal text still come from the C library, through its
// long double, which on x86-64 is the same format bit for bit.  Elsewhere
// there is no such long double; the program's own elementary functions and
// decimal conversions need none, and the bridge is left out.
#include "machine/numeric.h"

#if ORBITS_EXT_IS_SOFT && LDBL_MANT_DIG == 64

namespace orbits {

long double hardwareExt(Ext value) { return x87OfParts(partsOf(value)); }
Ext fromHardwareExt(long double value) { return fromParts(partsOfX87(value)); }

}  // namespace orbits

#endif
