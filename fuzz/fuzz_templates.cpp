// Fuzzes the free format and the numeric templates: any template, then any
// sequence of numbers and texts formatted by it.
//
// Input: two bytes of template length (up to 299, so that the refusal of
// long templates is reached), the template, then operations of one code
// byte each:
//   0: a number from 4 bytes of single;  1: from 8 bytes of double;
//   2: from 8 bytes of double and 2 bytes of binary exponent shift (extended
//      values beyond any double);  3: a text of up to 255 bytes (its length
//      first).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/free_format.h"
#include "console/templates.h"
#include "machine/numeric.h"

namespace {

using orbits::RunTimeError;

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_templates: %s: [%s]\n", what, detail.c_str());
  std::abort();
}

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  bool take(void* out, std::size_t n) {
    if (size < n) return false;
    std::memcpy(out, data, n);
    data += n;
    size -= n;
    return true;
  }
};

// The free format is the magnitude rounded to 16 digits, with a sign and a
// trailing blank.
void checkFreeFormat(long double value) {
  const std::string text = orbits::freeFormat(value);
  if (text.size() < 3 || (text[0] != ' ' && text[0] != '-') || text.back() != ' ')
    fail("free format shape", text);
  if (text.find(' ', 1) != text.size() - 1) fail("blank inside the free format", text);
  char rounded[64];
  std::snprintf(rounded, sizeof rounded, "%.15Le", value);
  if (strtold(text.c_str(), nullptr) != (value == 0 ? 0.0L : strtold(rounded, nullptr)))
    fail("free format is not the 16-digit value", text + " / " + rounded);
}

// A template that is nothing but one numeric field of "#" and at most one
// ".": every result is exactly as wide as the field, or an overflow.
bool isPlainField(std::string_view pattern) {
  if (pattern.empty()) return false;
  std::size_t i = pattern[0] == '-' ? 1 : 0;
  bool point = false;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '.' && !point) point = true;
    else if (pattern[i] != '#') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::uint16_t length = 0;
  if (!in.take(&length, sizeof length)) return 0;
  length %= 300;
  if (in.size < length) return 0;
  const std::string pattern(reinterpret_cast<const char*>(in.data), length);
  in.data += length;
  in.size -= length;

  orbits::TemplateFormatter formatter;
  try {
    formatter.setTemplate(pattern, 1);
  } catch (const RunTimeError& e) {
    if (e.code != orbits::kFaultInvalid || length < 256) fail("refused template", pattern);
    return 0;
  }
  if (length >= 256) fail("long template taken", pattern);
  const bool plain = isPlainField(pattern);

  std::uint8_t code = 0;
  for (int op = 0; op < 64 && in.take(&code, 1); ++op) {
    long double value = 0;
    switch (code % 4) {
      case 0: {
        float f;
        if (!in.take(&f, sizeof f)) return 0;
        value = f;
        break;
      }
      case 1: {
        double d;
        if (!in.take(&d, sizeof d)) return 0;
        value = d;
        break;
      }
      case 2: {
        double d;
        std::int16_t shift;
        if (!in.take(&d, sizeof d) || !in.take(&shift, sizeof shift)) return 0;
        value = ldexpl(d, shift % 16000);
        break;
      }
      case 3: {
        std::uint8_t n = 0;
        if (!in.take(&n, 1) || in.size < n) return 0;
        const std::string_view text(reinterpret_cast<const char*>(in.data), n);
        in.data += n;
        in.size -= n;
        try {
          if (formatter.formatText(text, 1).size() > 255) fail("text result too long", pattern);
        } catch (const RunTimeError& e) {
          if (e.code != orbits::kFaultTemplate) fail("formatText error", pattern);
        }
        continue;
      }
    }
    if (std::isfinite(value)) checkFreeFormat(value);
    try {
      const std::string result = formatter.formatNumber(value, 1);
      if (!std::isfinite(value)) fail("non-finite value formatted", result);
      if (plain && result.size() != pattern.size()) {
        std::string free = orbits::freeFormat(value);
        if (free[0] == ' ') free.erase(0, 1);
        if (result != "%" + free) fail("field width", pattern + " -> " + result);
      }
    } catch (const RunTimeError& e) {
      if (e.code == orbits::kFaultOverflow) {
        if (std::isfinite(value)) fail("finite value refused", pattern);
      } else if (e.code != orbits::kFaultTemplate) {
        fail("formatNumber error", pattern);
      }
    }
  }
  return 0;
}
