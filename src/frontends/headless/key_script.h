// The headless key script: UTF-8 text in which every character is one key,
// a line feed is Enter, and braced words stand for the keys without a
// character, for pauses and for the stop request.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/machine.h"

namespace orbits {

struct ScriptKey {
  std::string key;  // a key as the program's key poll gives it
};
struct ScriptWait {
  long polls;       // the next `polls` key polls find no key
};
struct ScriptBreak {};  // raises the stop request when the input reaches it

using ScriptItem = std::variant<ScriptKey, ScriptWait, ScriptBreak>;

struct ScriptError {
  std::string message;  // names the word and its place
};

// Parses a whole script; `source` names it in error messages.
std::variant<std::deque<ScriptItem>, ScriptError> parseKeyScript(std::string_view text,
                                                                 std::string_view source);

// The keyboard of the headless front-end: keys from the script, then none.
// At the end of the input a line editor waiting for a key ends the program
// as the stop request does.
class ScriptKeyboard : public KeyboardPort {
 public:
  explicit ScriptKeyboard(std::deque<ScriptItem> items) : items_(std::move(items)) {}

  // The next poll finds the space bar (the --steps end).
  void pressSpaceAtNextPoll() { spacePending_ = true; }

  bool keyWaiting() override;
  std::string takeKey() override;
  bool stopRequested() override { return stop_; }
  bool waitForKey() override;

 private:
  std::deque<ScriptItem> items_;
  bool stop_ = false;
  bool spacePending_ = false;
};

}  // namespace orbits
