#include "console/free_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "machine/ext_decimal.h"
#include "machine/numeric.h"

namespace orbits {

std::string freeFormat(Ext value) {
  if (value == Ext(0)) return " 0 ";  // negative zero too
  std::string out(1, signBitExt(value) ? '-' : ' ');
  if (!isFiniteExt(value)) {
    // Never printed by the program (printNumber refuses it); named plainly
    // so that any other caller still gets a readable text.
    out += isNanExt(value) ? "NAN " : "INF ";
    return out;
  }
  // The magnitude rounded to 16 significant digits, ties to even.
  const Decimal16 r = decimal16(partsOf(value));
  int length = kDecimalDigits16;
  while (length > 1 && r.digits[length - 1] == '0') --length;

  if (r.exponent >= -1 && r.exponent < kDecimalDigits16) {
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
