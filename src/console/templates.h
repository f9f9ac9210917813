// Numeric templates: texts such as "-########.###" that fix the width,
// decimals and sign position of a formatted number, with literal characters
// and string fields ("&") between the numeric fields.
#pragma once

#include <string>
#include <string_view>

#include "machine/numeric.h"

namespace orbits {

class TemplateFormatter {
 public:
  // A template of 256 characters or more is error 5 (RunTimeError).
  void setTemplate(std::string_view pattern, int location);
  // The next numeric field; a string field met first is error 13.
  std::string formatNumber(Ext value, int location);
  // The next string field; a numeric field met first is error 13.
  std::string formatText(std::string_view text, int location);

 private:
  std::string pattern_;
  std::size_t position_ = 0;
  bool hasTemplate_ = false;
};

}  // namespace orbits
