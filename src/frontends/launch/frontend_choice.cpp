#include "frontends/launch/frontend_choice.h"

#include <unistd.h>

#include <cstdlib>

namespace orbits {

Surroundings lookAround(bool windowBuilt) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  Surroundings s;
  s.windowBuilt = windowBuilt;
  s.displayAvailable = (display && *display) || (wayland && *wayland);
  s.inputTerminal = isatty(STDIN_FILENO);
  s.outputTerminal = isatty(STDOUT_FILENO);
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
