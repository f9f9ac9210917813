// Which typed answers the dialogue takes.  An answer it does not take is
// asked for again with the same prompt (readNumbersUntil).
#pragma once

#include <cmath>
#include <vector>

#include "machine/numeric.h"  // fitsSingle

namespace orbits {

inline bool allFitSingles(const std::vector<long double>& numbers) {
  for (long double n : numbers)
    if (!fitsSingle(n)) return false;
  return true;
}

// A body number that rounds (to nearest, ties to even, as its 16-bit store
// does) into Low..High, the numbers the prompt lists.
template <int Low, int High>
bool roundsIntoList(const std::vector<long double>& numbers) {
  const long double rounded = nearbyintl(numbers[0]);
  return rounded >= Low && rounded <= High;
}

}  // namespace orbits
