// The files a run writes: checked before the program starts, and the dumps
// written beside their target and renamed into place, so that a failed write
// leaves whatever stood there before.
#pragma once

#include <string>
#include <string_view>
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

// Whether replaceFile can put a file at `path`: false, with the reason, when
// its folder takes no new file or `path` is something other than a regular
// file (a folder, a device, a link that leads nowhere).
bool checkReplaceable(const std::string& path, std::string& why);

// Writes the whole of `bytes` to `fd`; false with errno set when a write
// fails (ENOSPC when one writes nothing).
bool writeAll(int fd, std::string_view bytes);

// Writes `contents` to a new file in the folder of `path` and renames it onto
// `path` (onto the file a symbolic link leads to, the link kept).  On
// failure the new file is removed, `path` stays as it was, and `why` tells
// the reason.
bool replaceFile(const std::string& path, std::string_view contents, std::string& why);

}  // namespace orbits
