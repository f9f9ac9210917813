#include "frontends/run/key_recorder.h"

#include "frontends/run/key_script.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

// A key without a character and without a name: the function keys by
// their number, any other by its scan code.
std::string scanWord(std::uint8_t scan) {
  if (scan == keys::kScanF11) return "{f11}";
  if (scan == keys::kScanF12) return "{f12}";
  if (scan >= keys::kScanF1 && scan < keys::kScanF1 + 10)
    return "{f" + std::to_string(scan - keys::kScanF1 + 1) + "}";
  return "{scan " + std::to_string(scan) + "}";
}

}  // namespace

std::string keyScriptWord(std::string_view key) {
  if (const std::string_view name = keyName(key); !name.empty())
    return "{" + std::string(name) + "}";
  if (key.size() == 2 && key[0] == '\0') return scanWord(static_cast<std::uint8_t>(key[1]));
  if (key.size() != 1) return {};
  const auto code = static_cast<std::uint8_t>(key[0]);
  switch (key[0]) {
    case keys::kEnter: return "\n";
    case '{': return "{{";
    default: break;
  }
  // Other control codes would read back as other keys (a line feed as
  // Enter), or be hard to see: they go by their number.
  if (code < 0x20 || code == 0x7F) return "{code " + std::to_string(code) + "}";
  std::string word;
  appendUtf8(word, cp866ToUnicode(code));
  return word;
}

void KeyRecorder::put(std::string text) {
  if (emptyPolls_ > 0) text.insert(0, "{wait " + std::to_string(emptyPolls_) + "}");
  emptyPolls_ = 0;
  if (text.empty() || failed_ || finished_) return;
  lineOpen_ = text.back() != '\n';
  failed_ = !write_(text);
}

void KeyRecorder::seeStop() {
  if (stopSeen_) return;
  stopSeen_ = true;
  put("{break}");
}

bool KeyRecorder::keyWaiting() {
  std::lock_guard lock(mutex_);
  if (stopSeen_ || inner->stopRequested()) {
    seeStop();
    return true;  // the poll looks, and finds the stop request
  }
  const bool waiting = inner->keyWaiting();
  // A key that came with the stop request is none the program takes.
  if (waiting && inner->stopRequested()) {
    seeStop();
    return true;
  }
  if (!waiting) ++emptyPolls_;
  return waiting;
}

std::string KeyRecorder::takeKey() {
  std::string key = inner->takeKey();
  std::lock_guard lock(mutex_);
  if (!stopSeen_) put(keyScriptWord(key));
  return key;
}

bool KeyRecorder::stopRequested() {
  std::lock_guard lock(mutex_);
  return stopSeen_;
}

bool KeyRecorder::waitForKey() {
  const bool key = !stopRequested() && inner->waitForKey();
  std::lock_guard lock(mutex_);
  // No key will come, or the stop request: either way a played script ends
  // the line editor's wait here with its {break}.
  if (!key || inner->stopRequested()) {
    seeStop();
    return false;
  }
  return true;
}

void KeyRecorder::finish() {
  std::lock_guard lock(mutex_);
  if (finished_) return;
  put({});
  if (lineOpen_ && !failed_) failed_ = !write_("\n");
  lineOpen_ = false;
  finished_ = true;  // a program still going (the terminal's late end) writes no more
}

std::string KeyRecorder::pending() const {
  std::lock_guard lock(mutex_);
  return emptyPolls_ > 0 ? "{wait " + std::to_string(emptyPolls_) + "}" : std::string();
}

}  // namespace orbits
