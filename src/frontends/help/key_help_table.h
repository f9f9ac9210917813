// The keys the program reads, then the front-ends' own keys: one table for
// --help, which lists every key, and for each front-end's help, which lists
// only the keys that front-end has, in its own words.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace orbits {

// The front-ends with a help of their own.
enum class HelpFrontend { kWindow, kTerminal, kPage };
inline constexpr std::size_t kHelpFrontends = 3;

// An entry's words in one front-end's help.
struct KeyWords {
  const char* keys = nullptr;    // nullptr: the front-end has no such key
  const char* effect = nullptr;  // nullptr: the entry's effect
};

struct KeyHelpEntry {
  const char* keys;  // as --help lists them, naming the front-ends that differ
  const char* effect;
  std::array<KeyWords, kHelpFrontends> own;  // by HelpFrontend
};
struct KeyHelpGroup {
  const char* heading;                                 // --help's
  std::array<const char*, kHelpFrontends> ownHeading;  // nullptr: --help's
  std::span<const KeyHelpEntry> entries;
};
std::span<const KeyHelpGroup> keyHelpGroups();

// A front-end's words for the group's heading and for an entry (keys
// nullptr: not a key of that front-end).
const char* headingFor(const KeyHelpGroup& group, HelpFrontend frontend);
KeyWords wordsFor(const KeyHelpEntry& entry, HelpFrontend frontend);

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
