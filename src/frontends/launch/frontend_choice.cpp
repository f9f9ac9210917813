#include "frontends/launch/frontend_choice.h"

#include "frontends/platform/desktop.h"
#include "frontends/platform/standard_streams.h"
#include "frontends/platform/terminal_device.h"

namespace orbits {

Surroundings lookAround(bool windowBuilt) {
  Surroundings s;
  s.windowBuilt = windowBuilt;
  s.displayAvailable = displayAvailable();
  s.inputTerminal = isTerminal(kStandardInput);
  s.outputTerminal = isTerminal(kStandardOutput);
  return s;
}

FrontendKind chooseFrontend(const Surroundings& s) {
  // Keys piped or redirected in are a script, whatever else is there.
  if (!s.inputTerminal) return FrontendKind::kHeadless;
  if (s.windowBuilt && s.displayAvailable) return FrontendKind::kWindow;
  if (s.outputTerminal) return FrontendKind::kTerminal;
  return FrontendKind::kHeadless;
}

}  // namespace orbits
