// The outputs of a run, checked before the program starts: every one by the
// same rule, and no two of them (nor one and the key input) naming one file.
// (The files themselves are written through frontends/platform/files.h.)
#pragma once

#include <string>
#include <vector>

namespace orbits {

// One output of a run: a named file, or an open descriptor.
struct NamedOutput {
  std::string label;  // how a message names it: "--csv run.csv", "standard output"
  std::string path;   // empty for a descriptor
  int fd = -1;
  bool input = false;  // the keys the program reads: no output may be it
};

// False, with one line in `error`, when two outputs name one file: the same
// path, or two names of one file, whether it exists yet or not.  A
// descriptor counts only where it is a regular file, and two descriptors are
// never compared (both standard streams may go to one file).
// The key input is compared with every output, descriptors included.
bool checkDistinctOutputs(const std::vector<NamedOutput>& outputs, std::string& error);

// A file beside the CSV file `csvPath`: its ".csv" replaced by
// ".KIND.csv", or ".KIND.csv" added when it has none.
std::string csvCompanionPath(const std::string& csvPath, const std::string& kind);

// How an output writes its file.
enum class OutputWrite {
  kInPlace,  // as the run goes (the CSV file): a pipe or a device will do
  kWhole,    // at the end, a new file renamed onto it (the dumps)
};

// The one rule for a file an output writes, before the program starts:
// false, with the reason, when `path` is a folder, a symbolic link that leads
// nowhere, cannot be reached (a name too long, a folder on the way that is
// none), is no regular file where the output is renamed into place, or,
// unless `replace`, is a file that stands there already.
bool checkOutputPath(const std::string& path, OutputWrite write, bool replace, std::string& why);

// Files opened for writing in place all together, or none: each is checked
// by the rule above (`replace`: existing files may be written over); new
// files are made exclusively and existing ones opened without being emptied,
// and only once every one is open are those emptied.  On a refusal the files
// made are removed again, the others stand as they were, and `failed` is the
// index of the path that was refused.
bool openOutputs(const std::vector<std::string>& paths, bool replace, std::vector<int>& fds,
                 std::size_t& failed, std::string& why);

}  // namespace orbits
