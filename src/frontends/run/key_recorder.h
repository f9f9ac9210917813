// The session as a key script, written as the program takes its keys: every
// key in the script's own words, the key polls that found none as
// {wait N}, and {break} where the program saw the stop request.  Played
// back by a ScriptKeyboard, the program sees at every poll what it saw
// live, however long a pause or a pace made the polls last.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "frontends/run/counts.h"
#include "machine/machine.h"

namespace orbits {

// A key as the program's key poll gives it, in a key script's words ("7",
// "\n", "{bs}", "{f3}", "{{").
std::string keyScriptWord(std::string_view key);

// A keyboard put in front of the program's own: it passes every call on and
// writes what came of it.  The stop request is shown to the program at a
// key poll or a line editor's wait only, never at a printed text, so that
// the {break} written stands where a played script raises it.
class KeyRecorder : public KeyboardPort {
 public:
  // `write` takes each piece of the script as it is made (whole words);
  // false when it could not be kept, after which nothing more is written.
  explicit KeyRecorder(std::function<bool(std::string_view)> write) : write_(std::move(write)) {}

  KeyboardPort* inner = nullptr;

  bool keyWaiting() override;
  std::string takeKey() override;
  bool stopRequested() override;
  bool waitForKey() override;

  // The program has ended: the polls not yet written, then a line feed, so
  // that the script ends on a whole line (no key is ever taken from it: the
  // key before it ended the program).  Once; from any thread.
  void finish();
  // What has not gone to `write` yet: the empty polls since the last word.
  std::string pending() const;

 private:
  void put(std::string text);  // the pending polls, then `text`
  void seeStop();

  mutable std::mutex mutex_;
  std::function<bool(std::string_view)> write_;
  Count emptyPolls_ = 0;
  bool stopSeen_ = false;
  bool failed_ = false;
  bool finished_ = false;
  bool lineOpen_ = false;  // something stands after the last line feed
};

}  // namespace orbits
