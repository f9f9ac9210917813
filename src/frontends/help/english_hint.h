// The words that point a reader without Russian to the F1 help: in the
// title or status row, and once at the first question, always in the
// front-end's own space, never on the program's screen.
#pragma once

namespace orbits {

inline constexpr const char* kHelpInEnglish = "F1: help in English";
inline constexpr const char* kFirstQuestionHint =
    "The program asks in Russian. F1: help in English (this question, the bodies and the keys).";

}  // namespace orbits
