// The new file that a replace writes before it renames it into place.
#pragma once

#include <string>

namespace orbits {

// A new, empty file to write in `folder`, under a name of the program's own
// that no other file has (.orbits-PROCESS-N.tmp); its name in `path`.  -1,
// with errno, when none can be made there.
int openTemporaryIn(const std::string& folder, std::string& path);

// This process's number, as the system tells it.
unsigned long processNumber();

}  // namespace orbits
