// F1 in the window: the list of keys in a framed box over the picture; and
// the notice of a pace change in full screen or of a screenshot saved.  Both
// are drawn into the window's frame only, never into the program's screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/common/options.h"

namespace orbits {

// Characters: the keys indented under their heading, then their effect.
inline constexpr int kKeyHelpIndent = 2;
inline constexpr int kKeyHelpKeysWidth = 26;
inline constexpr int kKeyHelpEffectColumn = kKeyHelpIndent + kKeyHelpKeysWidth + 2;
inline constexpr int kKeyHelpEffectWidth = 44;
inline constexpr int kKeyHelpWidth = kKeyHelpEffectColumn + kKeyHelpEffectWidth;

struct KeyHelpRow {
  std::string text;     // at most kKeyHelpWidth characters
  std::uint8_t colour;  // palette index
};

// The lines inside the box: each group's heading, its keys and effects in
// two columns, wrapped at blanks, and a closing note.
std::vector<KeyHelpRow> layoutKeyHelp(std::span<const KeyHelpGroup> groups);

// Paints the box with the list of keyHelpGroups() over `frame` (kFrameWidth
// x kFrameHeight ARGB pixels), centred.
void drawKeyHelp(std::vector<std::uint32_t>& frame);

// Paints `text` (plain ASCII, cut to kKeyHelpWidth) in a small framed box
// near the top of `frame`, across the middle.
void drawNotice(std::vector<std::uint32_t>& frame, const std::string& text);

// The notice to draw: a screenshot just saved (`saved`, in a window or full
// screen) before a pace change (`pace`, full screen only, where no title
// tells it); none over a run-time error's report, which is to be read.
std::string windowNotice(const std::string& saved, const std::string& pace, bool fullScreen, bool holdingReport);

}  // namespace orbits
