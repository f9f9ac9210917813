// What a front-end tells of the keys in its own space (standard error, a
// message area), never on the program's screen: keys that have run out
// while the program goes on.  (Typed keys the full key buffer dropped:
// help/notices.h.)
#pragma once

#include <string>
#include <string_view>

#include "frontends/run/counts.h"

namespace orbits {

// The keys of a script have ended: what goes on and what would end it.
// `runStarted`: the run has begun (else a planet move is under way);
// `steps` < 0: no --steps.  Empty when --steps will end the run.  `stop`:
// the front-end's stop key.
std::string keysEndedNote(bool runStarted, Count steps, std::string_view stop = "Ctrl+C");

}  // namespace orbits
