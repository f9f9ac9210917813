#include "frontends/terminal/controls.h"

#include "frontends/run/session.h"
#include "machine/machine.h"

namespace orbits {

void TerminalControls::handle(DecodedInput input) {
  using Kind = DecodedInput::Kind;
  switch (input.kind) {
    case Kind::kStop: stop(); return;
    case Kind::kSlower: pacer_.slower(); return;
    case Kind::kFaster: pacer_.faster(); return;
    case Kind::kPause: pacer_.pause(); return;
    case Kind::kResume:
      if (pacer_.paused()) pacer_.resume();
      return;
    case Kind::kSuspend: suspend_ = true; return;
    case Kind::kKey:
      if (dropKeys_) return;
      if (input.key == keys::scanKey(keys::kScanF1)) help_.pressF1();
      else if (help_.shown()) help_.close();      // the key only closes the help
      else if (pacer_.paused()) pacer_.resume();  // the key only lets the program go on
      else keys_.pushKey(std::move(input.key));
      return;
  }
}

void TerminalControls::stop() {
  if (stopped_) return;
  stopped_ = true;
  raiseStopRequest(keys_, pacer_);
}

std::string statusText(const Pacer& pacer) {
  if (pacer.paused()) return "paused — Ctrl+Q or any key goes on";
  return "pace: " + pacer.describe();
}

std::string titleText(const Pacer& pacer) {
  return std::string("orbits - ") + (pacer.paused() ? "paused - " : "") +
         "pace: " + pacer.describe();
}

}  // namespace orbits
