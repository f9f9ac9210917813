#include "console/number_reader.h"

#include <cstdint>

#include "machine/ext_decimal.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

constexpr int kMaxMantissaDigits = 18;
constexpr long kMaxDecimalExponent = 306;
// Written exponents are clamped here while they are read: far beyond the
// accepted range, so the clamp never changes which numbers read as 0.
constexpr long kExponentClamp = 1000000;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

void skipBlanks(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && isBlank(line[pos])) ++pos;
}

// Reads the number at `pos` and moves `pos` past the characters it used.
Ext readNumber(std::string_view line, std::size_t& pos) {
  const std::size_t n = line.size();
  std::size_t p = pos;

  // "&" and a radix letter with digits: a field the program never needs; it
  // is passed over and reads as 0.
  if (p < n && line[p] == '&') {
    ++p;
    while (p < n && isAsciiAlnum(line[p])) ++p;
    pos = p;
    return 0;
  }

  bool negative = false;
  if (p < n && (line[p] == '+' || line[p] == '-')) {
    negative = line[p] == '-';
    ++p;
  }
  // All digits of the mantissa, leading zeros included, point left out.
  char digits[kMaxMantissaDigits + 1];
  int digitCount = 0;
  int fractionDigits = 0;
  auto takeDigit = [&](char c) {
    if (digitCount < kMaxMantissaDigits) digits[digitCount] = c;
    ++digitCount;
  };
  while (p < n && isDigit(line[p])) takeDigit(line[p++]);
  if (p < n && line[p] == '.') {
    ++p;
    while (p < n && isDigit(line[p])) {
      takeDigit(line[p++]);
      ++fractionDigits;
    }
  }
  // The exponent letter is taken even when no digit follows it ("5E" is a
  // number, and it reads 0).
  bool exponentValid = true;
  long exponent = 0;
  if (p < n && isExponentLetter(line[p])) {
    ++p;
    bool exponentNegative = false;
    if (p < n && (line[p] == '+' || line[p] == '-')) {
      exponentNegative = line[p] == '-';
      ++p;
    }
    exponentValid = p < n && isDigit(line[p]);
    while (p < n && isDigit(line[p])) {
      if (exponent < kExponentClamp) exponent = exponent * 10 + (line[p] - '0');
      ++p;
    }
    if (exponentNegative) exponent = -exponent;
  }
  pos = p;

  const long decimalExponent = exponent - fractionDigits;
  if (digitCount == 0 || digitCount > kMaxMantissaDigits || !exponentValid ||
      decimalExponent < -kMaxDecimalExponent || decimalExponent > kMaxDecimalExponent)
    return 0;

  // Correctly rounded from all digits: an integer mantissa (at most 18
  // digits fit 64 bits) and a power of ten.
  std::uint64_t mantissa = 0;
  for (int i = 0; i < digitCount; ++i)
    mantissa = mantissa * 10 + static_cast<unsigned>(digits[i] - '0');
  return fromParts(extFromDecimal(mantissa, decimalExponent, negative));
}

}  // namespace

std::vector<Ext> readNumberList(std::string_view line, int count) {
  std::vector<Ext> numbers;
  if (count <= 0) return numbers;
  numbers.reserve(static_cast<std::size_t>(count));
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    skipBlanks(line, pos);
    numbers.push_back(readNumber(line, pos));
    // A character that cannot begin a number is never passed over, so every
    // number after it reads 0.
    skipBlanks(line, pos);
    if (pos < line.size() && line[pos] == ',') ++pos;
    skipBlanks(line, pos);
  }
  return numbers;
}

}  // namespace orbits
