#include "console/templates.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "console/free_format.h"
#include "machine/ext_decimal.h"
#include "machine/numeric.h"

namespace orbits {

namespace {

constexpr std::size_t kMaxTemplateLength = 255;
constexpr std::size_t kMaxTextResult = 255;
// Numbers whose free-format exponent lies below this format as a positive 0.
constexpr int kSmallestExponent = -36;

bool isNumericFieldCharacter(char c) { return c != '\0' && std::strchr("#.+-*$,^", c) != nullptr; }
bool isStringFieldCharacter(char c) { return c == '&' || c == '!' || c == '\\'; }

// A number as the decimal digits of its free-format text: the value is
// 0.digits x 10^pointPosition, the digits without leading zeros (none at all
// for zero).
struct DecimalText {
  bool negative = false;
  std::string digits;
  int pointPosition = 0;
};

// The digits the free-format text would show, taken from the rounding
// itself rather than read back from the text.
DecimalText decimalText(Ext value) {
  if (value == Ext(0)) return DecimalText{};
  const Decimal16 r = decimal16(partsOf(value));
  if (r.exponent < kSmallestExponent) return DecimalText{};
  int length = kDecimalDigits16;
  while (length > 1 && r.digits[length - 1] == '0') --length;
  DecimalText d;
  d.negative = signBitExt(value);
  d.digits.assign(r.digits, length);
  d.pointPosition = r.exponent + 1;
  return d;
}

// The field of the number, or its overflow text.
std::string buildField(Ext value, int integerPositions, int fractionPositions, int width) {
  const DecimalText d = decimalText(value);
  const int count = static_cast<int>(d.digits.size());

  // Integer and fraction digits of the exact decimal text.
  std::string integer, fraction;
  if (d.pointPosition > 0) {
    integer = d.digits.substr(0, std::min(count, d.pointPosition));
    integer.append(std::max(0, d.pointPosition - count), '0');
    if (count > d.pointPosition) fraction = d.digits.substr(d.pointPosition);
  } else {
    fraction.assign(-d.pointPosition, '0');
    fraction += d.digits;
  }

  // Half away from zero on the digits: the first dropped digit decides.
  if (static_cast<int>(fraction.size()) > fractionPositions) {
    const bool up = fraction[fractionPositions] >= '5';
    fraction.resize(fractionPositions);
    if (up) {
      int i = fractionPositions - 1;
      for (; i >= 0 && fraction[i] == '9'; --i) fraction[i] = '0';
      if (i >= 0) {
        ++fraction[i];
      } else {
        int j = static_cast<int>(integer.size()) - 1;
        for (; j >= 0 && integer[j] == '9'; --j) integer[j] = '0';
        if (j >= 0) ++integer[j];
        else integer.insert(integer.begin(), '1');
      }
    }
  } else {
    fraction.append(fractionPositions - fraction.size(), '0');
  }

  std::string field;
  if (d.negative) field += '-';
  if (!integer.empty()) field += integer;
  else if (integerPositions >= 1) field += '0';
  if (fractionPositions > 0) {
    field += '.';
    field += fraction;
  }
  if (static_cast<int>(integer.size()) > integerPositions ||
      static_cast<int>(field.size()) > width) {
    const std::string text = freeFormat(value);
    return "%" + (text[0] == ' ' ? text.substr(1) : text);
  }
  return std::string(width - field.size(), ' ') + field;
}

// Literals are copied up to a field character.  "_" makes the next character
// a literal; a "_" at the very end is dropped.
void copyLiteral(std::string_view pattern, std::size_t& position, std::string& out) {
  if (pattern[position] == '_') {
    if (position + 1 < pattern.size()) out += pattern[position + 1];
    position += 2;
  } else {
    out += pattern[position++];
  }
}

// The literals before the next field of the wanted kind; a field of the other
// kind is error 13.  False when the template ends first: the position is
// back at its start.
bool copyLiteralsToField(std::string_view pattern, std::size_t& position, bool (*wanted)(char),
                         bool (*other)(char), std::string& out, int location) {
  for (;;) {
    if (position >= pattern.size()) {
      position = 0;
      return false;
    }
    const char c = pattern[position];
    if (wanted(c)) return true;
    if (other(c)) throw RunTimeError{kFaultTemplate, location};
    copyLiteral(pattern, position, out);
  }
}

// After a field: the literals up to the next field character, the next "_"
// or the end of the template, where the position returns to the start.
void finishField(std::string_view pattern, std::size_t& position, std::string& out) {
  while (position < pattern.size()) {
    const char c = pattern[position];
    if (c == '_' || isNumericFieldCharacter(c) || isStringFieldCharacter(c)) return;
    out += c;
    ++position;
  }
  position = 0;
}

}  // namespace

void TemplateFormatter::setTemplate(std::string_view pattern, int location) {
  if (pattern.size() > kMaxTemplateLength) throw RunTimeError{kFaultInvalid, location};
  pattern_.assign(pattern);
  position_ = 0;
  hasTemplate_ = true;
}

std::string TemplateFormatter::formatNumber(Ext value, int location) {
  if (!isFiniteExt(value)) throw RunTimeError{kFaultOverflow, location};
  std::string out;
  // A template that ends before a numeric field gives its literals and
  // drops the number, as formatText drops its text.
  if (!copyLiteralsToField(pattern_, position_, isNumericFieldCharacter, isStringFieldCharacter,
                           out, location))
    return out;

  // The field: a leading "-" only keeps room for the sign; the first "."
  // is the point; other field characters only widen the field.
  const std::size_t start = position_;
  int integerPositions = 0, fractionPositions = 0;
  bool point = false;
  for (; position_ < pattern_.size() && isNumericFieldCharacter(pattern_[position_]); ++position_) {
    const char c = pattern_[position_];
    if (c == '#') ++(point ? fractionPositions : integerPositions);
    else if (c == '.') point = true;
  }
  const int width = static_cast<int>(position_ - start);

  out += buildField(value, integerPositions, fractionPositions, width);
  finishField(pattern_, position_, out);
  return out;
}

std::string TemplateFormatter::formatText(std::string_view text, int location) {
  std::string out;
  if (!copyLiteralsToField(pattern_, position_, isStringFieldCharacter, isNumericFieldCharacter,
                           out, location))
    return out;
  // Every string field takes the whole text.
  out += text;
  ++position_;
  finishField(pattern_, position_, out);
  if (out.size() > kMaxTextResult) out.resize(kMaxTextResult);
  return out;
}

}  // namespace orbits
