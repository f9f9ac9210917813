#include "app/entry.h"

#include <memory>

#include "app/run_hand_offs.h"
#include "core/catalogue.h"
#include "dialogue/dialogue.h"
#include "program/program.h"

namespace orbits {

ProgramOutcome runProgram(Machine& machine, RunMonitor* monitor) {
  pendingFault = 0;
  // Console start: the screen is taken over as found, the cursor mark hidden.
  auto program = std::make_unique<Program>(machine);
  try {
    startUp(program->sim);
    connectRunHandOffs(*program, monitor);
    askStartupQuestions(*program);
  } catch (const ProgramEnd& end) {
    return program->console.finish(end.reason);
  } catch (const RunTimeError& error) {
    pendingFault = 0;
    return program->console.finish(EndReason::kRunTimeError, error.code, error.location);
  }
  return program->console.finish(
      EndReason::kEndProgram);  // not reached: the dialogue never returns
}

}  // namespace orbits
