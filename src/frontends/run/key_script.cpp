#include "frontends/run/key_script.h"

#include <cstdlib>

#include "frontends/outputs/message_text.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

std::optional<ScriptItem> braceWord(const std::string& word) {
  if (word == "bs") return ScriptKey{std::string(1, keys::kBackspace)};
  if (word == "left") return ScriptKey{keys::scanKey(keys::kScanLeft)};
  if (word == "right") return ScriptKey{keys::scanKey(keys::kScanRight)};
  if (word == "up") return ScriptKey{keys::scanKey(keys::kScanUp)};
  if (word == "down") return ScriptKey{keys::scanKey(keys::kScanDown)};
  if (word == "esc") return ScriptKey{std::string(1, keys::kEscape)};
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
  return std::nullopt;
}

}  // namespace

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

ScriptItem* ScriptKeyboard::front() {
  if (!front_) front_ = reader_.next();
  return front_ ? &*front_ : nullptr;
}

bool ScriptKeyboard::keyWaiting() {
  if (spacePending_) return true;
  while (ScriptItem* item = front()) {
    if (std::holds_alternative<ScriptBreak>(*item)) {
      stop_ = true;
      pop();
      continue;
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

}  // namespace orbits
