// The shortest text that reads back as the same number, exactly as
// std::to_chars(first, last, value) writes it, for C++ libraries that lack
// the floating-point to_chars (the web build's).
#pragma once

#include <string>

namespace orbits {

std::string shortestText(float value);
std::string shortestText(double value);

// The shortest text of a single put at `out` (room for 32 characters up to
// `end`), by std::to_chars where the C++ library has it; the end of the text.
char* putShortest(char* out, char* end, float value);
// The same text appended.
void appendShortest(std::string& text, float value);

}  // namespace orbits
