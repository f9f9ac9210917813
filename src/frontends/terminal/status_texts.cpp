#include "frontends/terminal/status_texts.h"

namespace orbits {

std::string statusText(const Pacer& pacer) {
  if (pacer.paused()) return "paused — Ctrl+Q or any key goes on";
  return "pace: " + pacer.describe();
}

std::string titleText(const Pacer& pacer) {
  return std::string("orbits - ") + (pacer.paused() ? "paused - " : "") +
         "pace: " + pacer.describe();
}

}  // namespace orbits
