// The free format of a number: a sign or a blank, the magnitude to 16
// significant digits (positional from 0.1 to below 1e16, ".5" for a half,
// otherwise E-notation with a signed three-digit exponent), a trailing blank.
#pragma once

#include <string>

#include "machine/numeric.h"

namespace orbits {

std::string freeFormat(Ext value);

}  // namespace orbits
