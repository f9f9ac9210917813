// The shortest text that reads back as the same number, exactly as
// std::to_chars(first, last, value) writes it, for C++ libraries that lack
// the floating-point to_chars (the web build's).
#pragma once

#include <string>

namespace orbits {

std::string shortestText(float value);
std::string shortestText(double value);

}  // namespace orbits
