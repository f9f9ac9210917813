// The words that point a reader without Russian to the F1 help: in the
// title or status row, and once at the first question, always in the
// front-end's own space, never on the program's screen.
#pragma once

#include <string>

namespace orbits {

inline constexpr const char* kHelpInEnglish = "F1: help in English";

inline std::string firstQuestionHint() {
  return std::string("The program asks in Russian. ") + kHelpInEnglish +
         " (this question, the bodies and the keys).";
}

}  // namespace orbits
