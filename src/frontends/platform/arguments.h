// The program's arguments as UTF-8 texts, whatever the system hands to main
// (Windows gives them in its code page there; its own are UTF-16).
#pragma once

#include <string>
#include <vector>

namespace orbits {

std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace orbits
