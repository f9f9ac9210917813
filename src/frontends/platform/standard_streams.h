// Descriptors 0, 1 and 2 of a process started without them are opened on
// /dev/null, so that no file the program opens can take their place (a CSV
// file on descriptor 1 would receive the transcript).
#pragma once

namespace orbits {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Call first thing in main; false (with a line on standard error, if it
// is there) when /dev/null cannot be opened.
bool fillStandardDescriptors();

// Whether descriptor `fd` (0, 1 or 2) was closed when the program started.
bool standardDescriptorWasClosed(int fd);

}  // namespace orbits
