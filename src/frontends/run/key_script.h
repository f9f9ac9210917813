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
#include "frontends/run/key_queue.h"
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

// The braced word ("bs", "left") that names `key`, a key without a
// character as the program's key poll gives it; empty for any other key.
std::string_view keyName(std::string_view key);

// The first bad word of a whole script, found without keeping its items.
std::optional<ScriptError> checkKeyScript(std::string_view text, std::string_view source);

// The key script of the file `path` (standard input when empty), read and
// checked as a whole before the program starts; false with the reason in
// `error`.
bool readKeyScript(const std::string& path, std::string& text, std::string& error);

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

// A key script typed into an interactive front-end (--script in the window
// and the terminal): the program's keys come from the script, the stop
// request from the front-end's own keys (Ctrl+C, the close button); once the
// script is used up, the keys typed are the program's again.
class PlayedScript : public KeyboardPort {
 public:
  // `text` has passed checkKeyScript.
  PlayedScript(std::string text, KeyQueue& typed);

  // --steps: as ScriptKeyboard's, then as a typed key.
  void pressSpaceAtNextPoll();
  // Whether the typed keys are the program's (from any thread).
  bool ended() const { return ended_; }

  bool keyWaiting() override;
  std::string takeKey() override;
  bool stopRequested() override;
  bool waitForKey() override;

 private:
  ScriptKeyboard script_;
  KeyQueue& typed_;
  std::atomic<bool> ended_{false};
};

// --script FILE for an interactive front-end: the file read and checked into
// `played`; false with the reason in `error`.  Nothing to do without a file.
bool playScriptFile(const std::string& path, KeyQueue& typed, std::optional<PlayedScript>& played,
                    std::string& error);

}  // namespace orbits
