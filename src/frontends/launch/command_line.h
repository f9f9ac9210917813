// The command line of orbits: its options, --help and --version.
#pragma once

#include <optional>
#include <string>

#include "frontends/run/options.h"

namespace orbits {

// Parses argv; on a bad option writes the usage to stderr and returns nothing.
std::optional<Options> parseOptions(int argc, char** argv);
std::string usageText();
// "orbits 1.0.0": the name and the version the build was made with.
std::string versionText();

}  // namespace orbits
