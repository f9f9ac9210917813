// The x86-64-only bridge: with the software extended type, the decimal text
// still comes from the C library, through its long double, which on x86-64
// is the same format bit for bit.  Elsewhere there is no such long double,
// and the build stops here.  (The elementary functions are our own.)
#include "machine/numeric.h"

#if ORBITS_EXT_IS_SOFT

#if LDBL_MANT_DIG != 64
#error "the software extended type has no decimal conversions of its own yet"
#else

namespace orbits {

long double hardwareExt(Ext value) { return x87OfParts(partsOf(value)); }
Ext fromHardwareExt(long double value) { return fromParts(partsOfX87(value)); }

}  // namespace orbits

#endif
#endif
