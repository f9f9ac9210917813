#include "frontends/run/key_script.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontends/outputs/message_text.h"
#include "frontends/platform/files.h"
#include "frontends/platform/standard_streams.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

// The keys without a character that a braced word names, read by the script
// and written by the recorder (the function keys go by their number).
struct NamedKey {
  std::string_view word;
  std::string key;
};
const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> table = {
      {"bs", std::string(1, keys::kBackspace)},   {"esc", std::string(1, keys::kEscape)},
      {"left", keys::scanKey(keys::kScanLeft)},   {"right", keys::scanKey(keys::kScanRight)},
      {"up", keys::scanKey(keys::kScanUp)},       {"down", keys::scanKey(keys::kScanDown)},
      {"home", keys::scanKey(keys::kScanHome)},   {"end", keys::scanKey(keys::kScanEnd)},
      {"pgup", keys::scanKey(keys::kScanPageUp)}, {"pgdn", keys::scanKey(keys::kScanPageDown)},
      {"ins", keys::scanKey(keys::kScanInsert)},  {"del", keys::scanKey(keys::kScanDelete)}};
  return table;
}

std::optional<ScriptItem> braceWord(const std::string& word) {
  for (const NamedKey& named : namedKeys())
    if (word == named.word) return ScriptKey{named.key};
  if (word == "enter") return ScriptKey{std::string(1, keys::kEnter)};
  if (word == "break") return ScriptBreak{};
  if (word.size() >= 2 && word[0] == 'f') {
    const std::string digits = word.substr(1);
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
      const int n = std::atoi(digits.c_str());
      if (n >= 1 && n <= 10)
        return ScriptKey{keys::scanKey(static_cast<std::uint8_t>(keys::kScanF1 + n - 1))};
      if (n == 11) return ScriptKey{keys::scanKey(keys::kScanF11)};
      if (n == 12) return ScriptKey{keys::scanKey(keys::kScanF12)};
    }
  }
  if (word.rfind("wait ", 0) == 0) {
    if (const auto polls = parseCount(std::string_view(word).substr(5))) return ScriptWait{*polls};
  }
  // Any key by its number: a code page 866 code, or a key without a
  // character by its scan code.
  for (const bool scan : {false, true}) {
    const std::string_view prefix = scan ? "scan " : "code ";
    if (word.rfind(prefix, 0) != 0) continue;
    const auto number = parseCount(std::string_view(word).substr(prefix.size()));
    if (!number || *number > 255) break;
    const auto code = static_cast<std::uint8_t>(*number);
    return ScriptKey{scan ? keys::scanKey(code) : keys::charKey(code)};
  }
  return std::nullopt;
}

}  // namespace

std::string_view keyName(std::string_view key) {
  for (const NamedKey& named : namedKeys())
    if (key == named.key) return named.word;
  return {};
}

std::optional<ScriptItem> KeyScriptReader::fail(std::string message) {
  error_ = ScriptError{std::move(message) + " at " + printable(source_) + ", line " +
                       std::to_string(line_) + ", column " + std::to_string(column_)};
  pos_ = text_.size();
  return std::nullopt;
}

std::optional<ScriptItem> KeyScriptReader::next() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\n') {
      ++pos_;
      ++line_;
      column_ = 1;
      return ScriptKey{std::string(1, keys::kEnter)};
    }
    if (c == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') continue;  // dropped before a line feed
      ++column_;
      return ScriptKey{std::string(1, keys::kEnter)};
    }
    if (c == '{') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '{') {
        pos_ += 2;
        column_ += 2;
        return ScriptKey{"{"};
      }
      const std::size_t close = text_.find('}', pos_ + 1);
      const std::string_view word = close == std::string_view::npos
                                        ? std::string_view{}
                                        : text_.substr(pos_ + 1, close - pos_ - 1);
      if (close == std::string_view::npos || word.find('\n') != std::string_view::npos)
        return fail("unterminated braced word");
      const auto item = braceWord(std::string(word));
      if (!item) return fail("unknown braced word '{" + printable(word) + "}'");
      column_ += static_cast<int>(close - pos_ + 1);
      pos_ = close + 1;
      return item;
    }
    const char32_t character = decodeUtf8(text_, pos_);
    ++column_;
    if (character == 0xFFFD) continue;
    if (const auto code = unicodeToCp866(character)) return ScriptKey{keys::charKey(*code)};
  }
  return std::nullopt;
}

std::optional<ScriptError> checkKeyScript(std::string_view text, std::string_view source) {
  KeyScriptReader reader(text, source);
  while (reader.next()) {
  }
  return reader.error();
}

bool readKeyScript(const std::string& path, std::string& text, std::string& error) {
  const bool fromFile = !path.empty();
  int fd = kStandardInput;
  if (fromFile) fd = openForReading(path);
  const bool whole = fd >= 0 && readAll(fd, text);
  const int readError = errno;
  if (fromFile && fd >= 0) closeFile(fd);
  if (!whole) {
    error = (fromFile ? "cannot read the key script " + printable(path)
                      : std::string("cannot read the keys from standard input")) +
            ": " + std::strerror(readError);
    return false;
  }
  if (const auto bad = checkKeyScript(text, fromFile ? path : "standard input")) {
    error = bad->message;
    return false;
  }
  return true;
}

ScriptItem* ScriptKeyboard::front() {
  if (!front_) front_ = reader_.next();
  return front_ ? &*front_ : nullptr;
}

bool ScriptKeyboard::keyWaiting() {
  if (spacePending_) return true;
  while (ScriptItem* item = front()) {
    if (std::holds_alternative<ScriptBreak>(*item)) {
      // The poll looks and finds the stop request, as where a front-end
      // raises it with a key.
      stop_ = true;
      pop();
      return true;
    }
    if (auto* wait = std::get_if<ScriptWait>(item)) {
      if (wait->polls <= 0) {
        pop();
        continue;
      }
      --wait->polls;
      return false;
    }
    return true;
  }
  if (inputEnded_ && !stop_) {
    inputEnded_();
    inputEnded_ = nullptr;
  }
  return false;
}

std::string ScriptKeyboard::takeKey() {
  if (spacePending_) {
    spacePending_ = false;
    return " ";
  }
  ScriptItem* item = front();
  auto* key = item ? std::get_if<ScriptKey>(item) : nullptr;
  if (!key) return {};
  std::string result = std::move(key->key);
  pop();
  return result;
}

bool ScriptKeyboard::waitForKey() {
  if (spacePending_) return !stop_;
  while (!stop_) {
    const ScriptItem* item = front();
    if (!item) break;
    if (std::holds_alternative<ScriptBreak>(*item)) {
      stop_ = true;
      pop();
      break;
    }
    if (std::holds_alternative<ScriptWait>(*item)) {
      pop();  // a line editor passes over a pause
      continue;
    }
    return true;
  }
  return false;
}

PlayedScript::PlayedScript(std::string text, KeyQueue& typed)
    : script_(std::move(text)), typed_(typed) {
  script_.onInputEnded([this] { ended_ = true; });
}

void PlayedScript::pressSpaceAtNextPoll() {
  if (ended_) typed_.pushOwnKey(" ");
  else script_.pressSpaceAtNextPoll();
}

bool PlayedScript::keyWaiting() {
  if (typed_.stopRequested()) return true;
  if (!ended_ && script_.keyWaiting()) return true;
  // The poll that found the script used up already looks at the typed keys.
  return ended_ && typed_.keyWaiting();
}

std::string PlayedScript::takeKey() { return ended_ ? typed_.takeKey() : script_.takeKey(); }

bool PlayedScript::stopRequested() { return typed_.stopRequested() || script_.stopRequested(); }

bool PlayedScript::waitForKey() {
  if (typed_.stopRequested()) return false;
  if (!ended_) {
    if (script_.waitForKey()) return !typed_.stopRequested();
    if (script_.stopRequested()) return false;
    ended_ = true;
  }
  return typed_.waitForKey();
}

bool playScriptFile(const std::string& path, KeyQueue& typed, std::optional<PlayedScript>& played,
                    std::string& error) {
  if (path.empty()) return true;
  std::string text;
  if (!readKeyScript(path, text, error)) return false;
  played.emplace(std::move(text), typed);
  return true;
}

}  // namespace orbits
