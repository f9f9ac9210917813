// The command line of orbits.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbits {

struct Options {
  std::string frontend;      // "window", "terminal", "headless" or "" (choose)
  std::string script;        // headless: keys from this file instead of stdin
  long steps = -1;           // headless: end at the run-key poll after step N
  std::string screenDump;    // headless: the text grid at the end
  std::string canvasDump;    // headless: the canvas as PNG at the end
  int scale = 0;             // window: pixel scale factor, 0 for automatic
  std::string math = "fast"; // "fast" or "exact-reference"
  double speed = 0;          // at most this many steps a second, 0 for unlimited
  std::string csv;           // write rows of the run to this file
  long csvEvery = 1;         // a CSV row at step 0 and every N-th step
  bool force = false;        // --csv may overwrite an existing file
  bool help = false;
};

// Parses argv; on a bad option writes the usage to stderr and returns nothing.
std::optional<Options> parseOptions(int argc, char** argv);
std::string usageText();
// The keys the program reads, then the front-ends' own keys: one table for
// --help and the window's key list.
struct KeyHelpEntry {
  const char* keys;
  const char* effect;
};
struct KeyHelpGroup {
  const char* heading;
  std::span<const KeyHelpEntry> entries;
};
std::span<const KeyHelpGroup> keyHelpGroups();
// The keys the program and the front-ends read, as --help lists them.
std::string keyHelpText();

}  // namespace orbits
