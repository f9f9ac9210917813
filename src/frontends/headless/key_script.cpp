#include "frontends/headless/key_script.h"

#include <cstdlib>

#include "console/cp866.h"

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
      if (n >= 1 && n <= 10) return ScriptKey{keys::scanKey(static_cast<std::uint8_t>(keys::kScanF1 + n - 1))};
      if (n == 11) return ScriptKey{keys::scanKey(keys::kScanF11)};
      if (n == 12) return ScriptKey{keys::scanKey(keys::kScanF12)};
    }
  }
  if (word.rfind("wait ", 0) == 0) {
    const std::string digits = word.substr(5);
    if (!digits.empty() && digits.size() <= 12 &&
        digits.find_first_not_of("0123456789") == std::string::npos)
      return ScriptWait{std::atol(digits.c_str())};
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::deque<ScriptItem>, ScriptError> parseKeyScript(std::string_view text,
                                                                 std::string_view source) {
  std::deque<ScriptItem> items;
  std::size_t pos = 0;
  int line = 1;
  int column = 1;
  const auto where = [&](int l, int c) {
    return std::string(source) + ", line " + std::to_string(l) + ", column " + std::to_string(c);
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\n') {
      items.push_back(ScriptKey{std::string(1, keys::kEnter)});
      ++pos;
      ++line;
      column = 1;
      continue;
    }
    if (c == '\r') {
      if (pos + 1 < text.size() && text[pos + 1] == '\n') {
        ++pos;  // dropped before a line feed
        continue;
      }
      items.push_back(ScriptKey{std::string(1, keys::kEnter)});
      ++pos;
      ++column;
      continue;
    }
    if (c == '{') {
      if (pos + 1 < text.size() && text[pos + 1] == '{') {
        items.push_back(ScriptKey{"{"});
        pos += 2;
        column += 2;
        continue;
      }
      const std::size_t close = text.find('}', pos + 1);
      const std::size_t newline = text.find('\n', pos + 1);
      if (close == std::string_view::npos || (newline != std::string_view::npos && newline < close))
        return ScriptError{"unterminated braced word at " + where(line, column)};
      const std::string word(text.substr(pos + 1, close - pos - 1));
      const auto item = braceWord(word);
      if (!item) return ScriptError{"unknown braced word '{" + word + "}' at " + where(line, column)};
      items.push_back(*item);
      column += static_cast<int>(close - pos + 1);
      pos = close + 1;
      continue;
    }
    const char32_t character = decodeUtf8(text, pos);
    ++column;
    if (character == 0xFFFD) continue;
    if (const auto code = unicodeToCp866(character)) items.push_back(ScriptKey{keys::charKey(*code)});
  }
  return items;
}

bool ScriptKeyboard::keyWaiting() {
  if (spacePending_) return true;
  while (!items_.empty()) {
    ScriptItem& front = items_.front();
    if (std::holds_alternative<ScriptBreak>(front)) {
      stop_ = true;
      items_.pop_front();
      continue;
    }
    if (auto* wait = std::get_if<ScriptWait>(&front)) {
      if (wait->polls <= 0) {
        items_.pop_front();
        continue;
      }
      --wait->polls;
      return false;
    }
    return true;
  }
  return false;
}

std::string ScriptKeyboard::takeKey() {
  if (spacePending_) {
    spacePending_ = false;
    return " ";
  }
  if (items_.empty()) return {};
  auto* key = std::get_if<ScriptKey>(&items_.front());
  if (!key) return {};
  std::string result = std::move(key->key);
  items_.pop_front();
  return result;
}

bool ScriptKeyboard::waitForKey() {
  if (spacePending_) return !stop_;
  while (!items_.empty() && !stop_) {
    const ScriptItem& front = items_.front();
    if (std::holds_alternative<ScriptBreak>(front)) {
      stop_ = true;
      items_.pop_front();
      break;
    }
    if (std::holds_alternative<ScriptWait>(front)) {
      items_.pop_front();  // a line editor passes over a pause
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace orbits
