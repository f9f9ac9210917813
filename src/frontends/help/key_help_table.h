// The keys the program reads, then the front-ends' own keys: one table for
// --help and the front-ends' key lists.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace orbits {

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

// The width of --help's lines.
inline constexpr std::size_t kHelpWidth = 80;
// Appends one entry of a two-column list: `left` padded to `column` (or
// followed by two blanks when longer), then `body` filled in words to
// kHelpWidth, its further lines starting at `column`.
void appendHelpEntry(std::string& text, std::string left, std::size_t column,
                     const std::string& body);

}  // namespace orbits
