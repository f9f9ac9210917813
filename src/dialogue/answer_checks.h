// Which typed answers the dialogue takes.  An answer it does not take is
// asked for again with the same prompt (readNumbersUntil).
#pragma once

#include <vector>

#include "machine/numeric.h"  // fitsSingle

namespace orbits {

inline bool allFitSingles(const std::vector<Ext>& numbers) {
  for (const Ext n : numbers)
    if (!fitsSingle(n)) return false;
  return true;
}

// A body number that rounds (to nearest, ties to even, as its 16-bit store
// does) into Low..High, the numbers the prompt lists.
template <int Low, int High>
bool roundsIntoList(const std::vector<Ext>& numbers) {
  const Ext rounded = nearbyintExt(numbers[0]);
  return rounded >= Ext(Low) && rounded <= Ext(High);
}

}  // namespace orbits
