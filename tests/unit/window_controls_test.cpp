// links: orbits_window
// The window's own keys around the program: what reaches the program while
// it is held or the help is up, and the title that tells the pace.
#include <gtest/gtest.h>

#include "frontends/window/controls.h"

namespace orbits {
namespace {

// One event from SDL as the window hands it over: a key press (mapped by
// mapKeyPress), the text input that follows it, or its release.
struct Event {
  enum Kind { kPress, kRepeat, kText, kRelease } kind;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode keycode = 0;
  Uint16 modifiers = KMOD_NONE;
  const char* text = "";
};

Event press(SDL_Scancode s, SDL_Keycode k, Uint16 m = KMOD_NONE) {
  return {Event::kPress, s, k, m};
}
Event repeat(SDL_Scancode s, SDL_Keycode k) { return {Event::kRepeat, s, k}; }
Event text(const char* t) { return {Event::kText, SDL_SCANCODE_UNKNOWN, 0, KMOD_NONE, t}; }
Event release(SDL_Scancode s) { return {Event::kRelease, s}; }

const Event kPause = press(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
const Event kF1 = press(SDL_SCANCODE_F1, SDLK_F1);
const Event kComma = press(SDL_SCANCODE_COMMA, SDLK_COMMA);
const Event kSpace = press(SDL_SCANCODE_SPACE, SDLK_SPACE);
const Event kEnter = press(SDL_SCANCODE_RETURN, SDLK_RETURN);
const Event kCtrl = press(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
const Event kSlower = press(SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL);
const Event kFaster = press(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL);
const Event kFullScreen = press(SDL_SCANCODE_F11, SDLK_F11);
const Event kScreenshot = press(SDL_SCANCODE_F12, SDLK_F12);

struct Outcome {
  std::vector<std::string> program;  // the keys the program can take
  bool paused;
  int helpPage;  // 0: the help is not up
};

Outcome replay(const std::vector<Event>& events, Pacer& pacer) {
  KeyQueue keys;
  WindowControls controls(keys, pacer, /*helpPages=*/2);
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::kPress:
      case Event::kRepeat:
        controls.keyPress(mapKeyPress(e.scancode, e.keycode, e.modifiers), e.scancode,
                          e.kind == Event::kRepeat);
        break;
      case Event::kText: controls.textInput(e.text); break;
      case Event::kRelease: controls.keyRelease(e.scancode); break;
    }
  }
  Outcome out{{}, pacer.paused(), controls.keyHelpPage()};
  while (keys.keyWaiting()) out.program.push_back(keys.takeKey());
  return out;
}

TEST(WindowControls, KeysWhileHeldOrWhileTheListIsUp) {
  const std::string enter = keys::charKey(keys::kEnter);
  struct Case {
    const char* name;
    std::vector<Event> events;
    Outcome expected;
  } const cases[] = {
      {"keys go to the program",
       {kComma, text(","), release(SDL_SCANCODE_COMMA), kEnter},
       {{",", enter}, false, false}},
      {"the key that goes on is swallowed, characters and all",
       {kPause, kSpace, text(" "), release(SDL_SCANCODE_SPACE), kComma, text(",")},
       {{","}, false, false}},
      {"a key without characters goes on too",
       {kPause, kEnter, release(SDL_SCANCODE_RETURN), kEnter},
       {{enter}, false, false}},
      {"Pause again goes on",
       {kPause, release(SDL_SCANCODE_PAUSE), kPause, kComma, text(",")},
       {{","}, false, false}},
      {"a repeated Pause changes nothing",
       {kPause, repeat(SDL_SCANCODE_PAUSE, SDLK_PAUSE)},
       {{}, true, false}},
      {"Ctrl alone, the pace, full screen and the screenshot do not go on",
       {kPause, kCtrl, kSlower, kFaster, kFullScreen, kScreenshot},
       {{}, true, false}},
      {"a held key's repeats go with it",
       {kPause, kComma, text(","), repeat(SDL_SCANCODE_COMMA, SDLK_COMMA), text(","),
        release(SDL_SCANCODE_COMMA), kComma, text(",")},
       {{","}, false, false}},
      {"text without a key press goes on", {kPause, text("Д"), text("1")}, {{"1"}, false, false}},
      {"F1 never reaches the program", {kF1}, {{}, false, 1}},
      {"any key closes the list and is swallowed",
       {kF1, release(SDL_SCANCODE_F1), kComma, text(","), release(SDL_SCANCODE_COMMA), kEnter},
       {{enter}, false, false}},
      {"F1 again turns the page", {kF1, release(SDL_SCANCODE_F1), kF1}, {{}, false, 2}},
      {"F1 past the last page closes it",
       {kF1, release(SDL_SCANCODE_F1), kF1, kF1, kComma, text(",")},
       {{","}, false, 0}},
      {"a repeated F1 turns no page", {kF1, repeat(SDL_SCANCODE_F1, SDLK_F1)}, {{}, false, 1}},
      {"the list stays up for the window's own keys",
       {kF1, kCtrl, kSlower, kFullScreen, kScreenshot, kPause},
       {{}, true, 1}},
      {"held and listed: the first key closes the list, the next goes on",
       {kPause, kF1, kSpace, text(" "), release(SDL_SCANCODE_SPACE)},
       {{}, true, false}},
      {"held and listed, two keys",
       {kPause, kF1, kSpace, text(" "), kEnter, kComma, text(",")},
       {{","}, false, false}},
  };
  for (const Case& c : cases) {
    Pacer pacer;
    const Outcome got = replay(c.events, pacer);
    EXPECT_EQ(got.program, c.expected.program) << c.name;
    EXPECT_EQ(got.paused, c.expected.paused) << c.name;
    EXPECT_EQ(got.helpPage, c.expected.helpPage) << c.name;
  }
}

TEST(WindowControls, TitleTellsThePaceAndThePause) {
  KeyQueue keys;
  Pacer pacer;
  WindowControls controls(keys, pacer);
  const auto pressed = [&](const Event& e) {
    controls.keyPress(mapKeyPress(e.scancode, e.keycode, e.modifiers), e.scancode, false);
    return controls.title();
  };
  EXPECT_EQ(controls.title(), "orbits - pace: unlimited - F1: keys");
  EXPECT_EQ(pressed(kSlower), "orbits - pace: 50000 steps/s - F1: keys");
  EXPECT_EQ(pressed(kSlower), "orbits - pace: 25000 steps/s - F1: keys");
  EXPECT_EQ(pressed(kPause), "orbits - paused, any key goes on - pace: 25000 steps/s - F1: keys");
  EXPECT_EQ(pressed(kFaster), "orbits - paused, any key goes on - pace: 50000 steps/s - F1: keys");
  EXPECT_EQ(pressed(kEnter), "orbits - pace: 50000 steps/s - F1: keys");
  EXPECT_EQ(pressed(kFaster), "orbits - pace: unlimited - F1: keys");
  EXPECT_EQ(pressed(kFaster), "orbits - pace: unlimited - F1: keys");
  pacer.setPace(kWatchingPace);
  EXPECT_EQ(controls.title(), "orbits - pace: 500 steps/s - F1: keys");
  EXPECT_EQ(pressed(kSlower), "orbits - pace: 250 steps/s - F1: keys");
}

}  // namespace
}  // namespace orbits
