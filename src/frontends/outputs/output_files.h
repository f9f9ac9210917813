// The outputs of a run, checked before the program starts: no two of them
// may name one file.  (The files themselves are written through
// frontends/platform/files.h.)
#pragma once

#include <string>
#include <vector>

namespace orbits {

// One output of a run: a named file, or an open descriptor.
struct NamedOutput {
  std::string label;  // how a message names it: "--csv run.csv", "standard output"
  std::string path;   // empty for a descriptor
  int fd = -1;
};

// False, with one line in `error`, when two outputs name one file: the same
// path, or two names of one file, whether it exists yet or not.  A
// descriptor counts only where it is a regular file, and two descriptors are
// never compared (both standard streams may go to one file).
bool checkDistinctOutputs(const std::vector<NamedOutput>& outputs, std::string& error);

}  // namespace orbits
