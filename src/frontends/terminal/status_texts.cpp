#include "frontends/terminal/status_texts.h"

#include "frontends/help/help_hint.h"

namespace orbits {

std::string statusText(const Pacer& pacer) {
  if (pacer.paused()) return "paused — Ctrl+Q or any key goes on";
  return "pace: " + pacer.describe();
}

std::string statusRowText(const Pacer& pacer) { return statusText(pacer) + " - " + kHelpInEnglish; }

std::string titleText(const Pacer& pacer) {
  return std::string("orbits - ") + (pacer.paused() ? "paused - " : "") +
         "pace: " + pacer.describe() + " - " + kHelpInEnglish;
}

}  // namespace orbits
