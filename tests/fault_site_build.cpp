// Compiled alone by the fault_site_build tests, once per case: each case
// stands, by a #line, in a file of the program, and all but the first must
// not build.
#include "machine/numeric.h"

namespace orbits {

#if defined(FAULT_CASE_named)
#line 1 "src/core/derivatives.cpp"
float named(Ext value) { return toSingle(value, FaultSite{"force"}); }
#elif defined(FAULT_CASE_unnamed)
#line 1 "src/core/derivatives.cpp"
float unnamed(Ext value) { return toSingle(value); }
#elif defined(FAULT_CASE_unknown)
#line 1 "src/core/derivatives.cpp"
float unknown(Ext value) { return toSingle(value, FaultSite{"no such place"}); }
#elif defined(FAULT_CASE_elsewhere)
// A name of another file's place.
#line 1 "src/core/catalogue.cpp"
float elsewhere(Ext value) { return toSingle(value, FaultSite{"force"}); }
#elif defined(FAULT_CASE_unlisted)
#line 1 "src/console/unlisted.cpp"
float unlisted(Ext value) { return toSingle(value); }
#endif

}  // namespace orbits
