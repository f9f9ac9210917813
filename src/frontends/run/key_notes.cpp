#include "frontends/run/key_notes.h"

namespace orbits {

std::string keysEndedNote(bool runStarted, Count steps, std::string_view stop) {
  const std::string stopKey(stop);
  if (!runStarted)
    return "the keys have ended during a planet move; it goes on until the planet reaches its"
           " angle or " +
           stopKey + " (a space bar in the keys would end it)";
  if (steps < 0)
    return "the keys have ended during the run; it goes on until " + stopKey +
           " (a space bar in the keys, or --steps N, would end it)";
  return {};
}

}  // namespace orbits
