#include "frontends/run/frontend_keys.h"

namespace orbits {
namespace {

using Key = FrontendKey;
using Action = KeyAction;

// A key press that is no key of the front-end's own: while the help is up it
// only closes it, while the program is held it only lets it go on; either
// way it is swallowed, and so are its repeats and characters.
KeyDecision anyKey(const KeyState& state, const KeyPress& press) {
  if (press.repeat) {
    if (press.code != kNoKeyCode && press.code == state.swallowed)
      return {Action::kNothing, state.swallowed};
    // Where keys are not told apart, a repeat may be the swallowed key's:
    // it never counts as a fresh press.
    if (press.code == kNoKeyCode && (state.helpPage > 0 || state.held))
      return {Action::kNothing, state.swallowed};
  }
  if (state.helpPage > 0) return {Action::kHelpClose, press.code};
  if (state.held) return {Action::kResume, press.code};
  return {press.key == Key::kProgram ? Action::kProgram : Action::kNothing, kNoKeyCode};
}

// Characters typed: those of a swallowed key press go with it; alone they
// count as a key press of their own.
KeyDecision text(const KeyState& state) {
  if (state.swallowed != kNoKeyCode) return {Action::kNothing, state.swallowed};
  if (state.helpPage > 0) return {Action::kHelpClose, kNoKeyCode};
  if (state.held) return {Action::kResume, kNoKeyCode};
  return {Action::kProgram, kNoKeyCode};
}

}  // namespace

KeyDecision decideKey(const KeyState& state, const KeyPress& press) {
  const int swallowed = state.swallowed;
  const auto act = [swallowed](Action action) { return KeyDecision{action, swallowed}; };
  // Toggles wait for the next press; the pace keys repeat.
  const auto once = [&](Action action) { return act(press.repeat ? Action::kNothing : action); };

  switch (press.key) {
    case Key::kNone: return act(Action::kNotMine);
    case Key::kRelease: return {Action::kNothing, press.code == swallowed ? kNoKeyCode : swallowed};
    case Key::kFullScreen: return once(Action::kFullScreen);
    case Key::kScreenshot: return once(Action::kScreenshot);
    case Key::kPalette: return once(Action::kPalette);
    default: break;
  }
  if (state.closeOnKey) return once(press.key == Key::kText ? Action::kNothing : Action::kLeave);
  if (state.ended) return act(Action::kNothing);

  switch (press.key) {
    case Key::kStop: return act(Action::kStop);
    case Key::kSuspend: return act(Action::kSuspend);
    case Key::kSlower: return act(Action::kSlower);
    case Key::kFaster: return act(Action::kFaster);
    case Key::kDefaultPace: return act(Action::kDefaultPace);
    case Key::kPauseToggle: return once(state.held ? Action::kResume : Action::kHold);
    case Key::kHold: return act(state.held ? Action::kNothing : Action::kHold);
    case Key::kResume: return act(state.held ? Action::kResume : Action::kNothing);
    case Key::kHelp:
      if (state.blind) return act(Action::kNothing);
      return once(state.helpPage >= state.helpPages ? Action::kHelpClose : Action::kHelpNextPage);
    case Key::kText: return state.blind ? act(Action::kNothing) : text(state);
    case Key::kProgram:
      if (state.scripted) return act(Action::kNotMine);
      [[fallthrough]];
    case Key::kOther: return state.blind ? act(Action::kNothing) : anyKey(state, press);
    default: return act(Action::kNothing);
  }
}

}  // namespace orbits
