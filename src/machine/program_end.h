// How the program ends.  `endProgram` and the stop request throw ProgramEnd,
// a run-time error throws RunTimeError (machine/numeric.h); both unwind to the
// program entry, which finishes in order (tones, screen) and returns.
#pragma once

#include <string>

namespace orbits {

enum class EndReason {
  kEndProgram,    // the space bar
  kStopRequest,   // the break key, or no more input for a waiting line editor
  kRunTimeError,  // an arithmetic fault or a refused console or canvas call
};

struct ProgramEnd {
  EndReason reason = EndReason::kEndProgram;
};

struct ProgramOutcome {
  EndReason reason = EndReason::kEndProgram;
  int code = 0;        // for kRunTimeError
  int location = 0;    // for kRunTimeError
  std::string report;  // the report line as shown, UTF-8, for kRunTimeError
  int exitStatus() const { return reason == EndReason::kRunTimeError ? 1 : 0; }
};

}  // namespace orbits
