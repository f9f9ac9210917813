// The reading rule of numeric line input: numbers separated by blanks and
// at most one comma; what cannot be read counts as 0.
#pragma once

#include <string_view>
#include <vector>

#include "machine/numeric.h"

namespace orbits {

// Reads `count` numbers from a typed line (code page 866), in the order in
// which they stand; missing numbers are 0, extra ones are ignored.
std::vector<Ext> readNumberList(std::string_view line, int count);

}  // namespace orbits
