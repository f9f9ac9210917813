#include "console/free_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbits {

namespace {

constexpr int kSignificantDigits = 16;

// The magnitude rounded to 16 significant digits, ties to even: the digits
// and the decimal exponent of the first one.  Both conversions below are
// exact and round ties to even.  The digits are picked
// out of the text one by one, so the locale's decimal point does not matter.
struct Rounded {
  char digits[kSignificantDigits];
  int exponent;
};

Rounded roundTo16Digits(Ext magnitude) {
  char text[64];
  // Nearly every value printed is a widened single, which a double holds
  // exactly: its shortest exact conversion (ties to even as well) is many
  // times faster than the extended one, and gives the same digits.
  const double narrow = doubleOf(magnitude);
  if (Ext(narrow) == magnitude) {
    *std::to_chars(text, text + sizeof text - 1, narrow, std::chars_format::scientific,
                   kSignificantDigits - 1).ptr = '\0';
  } else {
    std::snprintf(text, sizeof text, "%.*Le", kSignificantDigits - 1, hardwareExt(magnitude));
  }
  Rounded r{};
  int count = 0;
  const char* p = text;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && count < kSignificantDigits) r.digits[count++] = *p;
  r.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return r;
}

}  // namespace

std::string freeFormat(Ext value) {
  if (value == Ext(0)) return " 0 ";  // negative zero too
  std::string out(1, signBitExt(value) ? '-' : ' ');
  if (!isFiniteExt(value)) {
    // Never printed by the program (printNumber refuses it); named plainly
    // so that any other caller still gets a readable text.
    out += isNanExt(value) ? "NAN " : "INF ";
    return out;
  }
  const Rounded r = roundTo16Digits(absExt(value));
  int length = kSignificantDigits;
  while (length > 1 && r.digits[length - 1] == '0') --length;

  if (r.exponent >= -1 && r.exponent < kSignificantDigits) {
    // Positional; below 1 there is no integer digit at all (".5").
    const int integerDigits = r.exponent + 1;
    out.append(r.digits, integerDigits);
    if (length > integerDigits) {
      out += '.';
      out.append(r.digits + integerDigits, length - integerDigits);
    }
  } else {
    out += r.digits[0];
    if (length > 1) {
      out += '.';
      out.append(r.digits + 1, length - 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%03d", r.exponent < 0 ? '-' : '+',
                  std::abs(r.exponent));
    out += exponent;
  }
  out += ' ';
  return out;
}

}  // namespace orbits
