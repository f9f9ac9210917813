// Fuzzes numeric line input: the reading rule on any line, and the line
// editor on any sequence of keys.  Crashes, hangs, sanitizer reports and
// broken invariants all abort.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "console/console.h"
#include "console/number_reader.h"
#include "../tests/unit/ext_values.h"
#include "../tests/unit/listed_keys.h"

namespace {

using orbits::readNumberList;

void require(bool condition) {
  if (!condition) std::abort();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A line that is nothing but a plain decimal number with an "E" exponent
// and an accepted digit count and decimal exponent: strtold must read it
// the same way.
bool plainNumber(std::string_view s) {
  std::size_t p = 0;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  int digits = 0, fraction = 0;
  while (p < s.size() && isDigit(s[p])) ++p, ++digits;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && isDigit(s[p])) ++p, ++digits, ++fraction;
  }
  if (digits == 0 || digits > 18) return false;
  long exponent = 0;
  if (p < s.size() && (s[p] == 'E' || s[p] == 'e')) {
    ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    if (p == s.size() || s.size() - p > 6) return false;
    while (p < s.size() && isDigit(s[p])) exponent = exponent * 10 + (s[p++] - '0');
    if (negative) exponent = -exponent;
  }
  return p == s.size() && exponent - fraction >= -306 && exponent - fraction <= 306;
}

void checkReadingRule(std::string_view line, int count) {
  const std::vector<long double> numbers = orbits::longDoublesOf(readNumberList(line, count));
  require(numbers.size() == static_cast<std::size_t>(count));
  const std::vector<long double> all = orbits::longDoublesOf(readNumberList(line, 64));
  for (int i = 0; i < count; ++i) {
    const long double v = numbers[i];
    require(v == all[i]);  // fewer numbers asked: the same first ones
    const long double m = std::fabs(v);
    require(v == 0 || (m >= 1e-306L && m < 1e325L));
  }
  if (plainNumber(line)) {
    const std::string text(line);
    require(numbers[0] == std::strtold(text.c_str(), nullptr));
  }
}

// Keys from the fuzz input: a 0 byte and the byte after it make one key.
std::vector<std::string> keysOf(std::string_view bytes) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' && i + 1 < bytes.size()) {
      keys.push_back(std::string{'\0', bytes[i + 1]});
      ++i;
    } else {
      keys.emplace_back(1, bytes[i]);
    }
  }
  return keys;
}

void checkLineEditor(std::string_view keys, int count, int startRow, bool graphics) {
  orbits::Machine machine;
  orbits::testing::ListedKeys keyboard(keysOf(keys));
  machine.keyboard = &keyboard;
  orbits::Canvas canvas(machine);
  orbits::Console console(machine, canvas);
  if (graphics) {
    canvas.setScreenMode(orbits::kGraphicsMode);
    console.clearScreen();
  }
  console.locate(startRow, 1);
  // Several lines in a row, until the keys run out.
  for (;;) {
    try {
      require(console.readNumbers("", count).size() == static_cast<std::size_t>(count));
    } catch (const orbits::ProgramEnd&) {
      break;
    }
    const orbits::ScreenModel& s = machine.screen;
    require(s.cursorRow >= 0 && s.cursorRow < orbits::kRows);
    require(s.cursorColumn == 0);
    require(!s.cursorVisible);
  }
  const orbits::ScreenModel& s = machine.screen;
  require(s.cursorRow >= 0 && s.cursorRow < orbits::kRows);
  require(s.cursorColumn >= 0 && s.cursorColumn < orbits::kColumns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int count = data[0] % 64 + 1;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  checkReadingRule(rest, count);
  checkLineEditor(rest, count, (data[0] >> 6) * 8 + 1, (data[0] & 1) != 0);
  return 0;
}
