#include "frontends/outputs/shortest_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbits {
namespace {

float readBack(const char* text, float) { return std::strtof(text, nullptr); }
double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// The fewest significant digits that read back as `value` (finite, not
// zero, positive), and the place of the decimal point: value = 0.digits x 10^point.
template <typename T>
void shortestDigits(T value, int maxDigits, std::string& digits, int& point) {
  char text[48];
  for (int n = 1;; ++n) {
    std::snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
    if (n == maxDigits || readBack(text, value) == value) break;
  }
  digits.clear();
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  point = std::atoi(p + 1) + 1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <typename T>
std::string shortest(T value, int maxDigits) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  std::string digits;
  int point = 0;
  shortestDigits(std::fabs(value), maxDigits, digits, point);
  const int n = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific.append(".").append(digits, 1);
  const int exponent = point - 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += tail;
  std::string fixed;
  if (point <= 0) fixed = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  else if (point < n)
    fixed = digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
  else {
    // A whole number is written with all its digits, exactly.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  }
  // The shorter of the two; a tie goes to the fixed form.
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace

std::string shortestText(float value) { return shortest(value, 9); }
std::string shortestText(double value) { return shortest(value, 17); }

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
char* putShortest(char* out, char* end, float value) { return std::to_chars(out, end, value).ptr; }
#else
char* putShortest(char* out, char*, float value) {
  const std::string text = shortestText(value);
  return std::copy(text.begin(), text.end(), out);
}
#endif

void appendShortest(std::string& text, float value) {
  char digits[32];
  text.append(digits, putShortest(digits, digits + sizeof digits, value));
}

}  // namespace orbits
