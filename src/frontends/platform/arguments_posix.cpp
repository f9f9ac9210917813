#include "frontends/platform/arguments.h"

namespace orbits {

std::vector<std::string> programArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace orbits
