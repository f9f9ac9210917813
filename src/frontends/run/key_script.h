// The headless key script: UTF-8 text in which every character is one key,
// a line feed is Enter, and braced words stand for the keys without a
// character, for pauses and for the stop request.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/run/counts.h"
#include "machine/machine.h"

namespace orbits {

struct ScriptKey {
  std::string key;  // a key as the program's key poll gives it
};
struct ScriptWait {
  Count polls;  // the next `polls` key polls find no key
};
struct ScriptBreak {};  // raises the stop request when the input reaches it

using ScriptItem = std::variant<ScriptKey, ScriptWait, ScriptBreak>;

struct ScriptError {
  std::string message;  // names the word and its place
};

// Reads a script item by item, as the program asks for keys, so that a long
// script costs its own bytes and no more.  `text` must outlive the reader;
// `source` names it in error messages.
class KeyScriptReader {
 public:
  KeyScriptReader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

  // The next item; nothing at the end of the text or at a bad word, which
  // error() then names.
  std::optional<ScriptItem> next();
  const std::optional<ScriptError>& error() const { return error_; }

 private:
  std::optional<ScriptItem> fail(std::string message);

  std::string_view text_;
  std::string source_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::optional<ScriptError> error_;
};

// The first bad word of a whole script, found without keeping its items.
std::optional<ScriptError> checkKeyScript(std::string_view text, std::string_view source);

// The keyboard of the headless front-end: keys from the script, then none.
// At the end of the input a line editor waiting for a key ends the program
// as the stop request does.
class ScriptKeyboard : public KeyboardPort {
 public:
  // `text` has passed checkKeyScript.
  explicit ScriptKeyboard(std::string text) : text_(std::move(text)), reader_(text_, "") {}
  ScriptKeyboard(const ScriptKeyboard&) = delete;
  ScriptKeyboard& operator=(const ScriptKeyboard&) = delete;

  // The next poll finds the space bar (the --steps end).
  void pressSpaceAtNextPoll() { spacePending_ = true; }
  // Called once, when a key poll first finds the script used up (and no stop
  // request raised): from then on the polls find no key.
  void onInputEnded(std::function<void()> note) { inputEnded_ = std::move(note); }

  bool keyWaiting() override;
  std::string takeKey() override;
  bool stopRequested() override { return stop_; }
  bool waitForKey() override;

 private:
  // The next item, read when first looked at; null at the end.
  ScriptItem* front();
  void pop() { front_.reset(); }

  std::string text_;
  KeyScriptReader reader_;
  std::optional<ScriptItem> front_;
  bool stop_ = false;
  bool spacePending_ = false;
  std::function<void()> inputEnded_;
};

}  // namespace orbits
