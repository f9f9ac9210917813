// F1 in the window: a page of the help in its box of cells over the picture;
// and the notice of a screenshot saved, of the pause, or of a pace change in
// full screen.
// Both are drawn into the window's frame only, never into the program's
// screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/help/help_box.h"
#include "frontends/window/window_frame.h"

namespace orbits {

// The picture as a grid of the font's cells: 80 x 30.
inline constexpr int kWindowGridColumns = kFrameWidth / kCellWidth;
inline constexpr int kWindowGridRows = kFrameHeight / kCellHeight;
// The help's rows that fit in the box over the picture.
inline constexpr int kWindowHelpRows = kWindowGridRows - 2;

// Draws `box`'s cells with the font over `frame` (kFrameWidth x
// kFrameHeight ARGB pixels), cut at its foot; a colour sample solid inside
// a black edge, so that blue shows on the blue paper.
// Its colour samples in `palette`'s colours (what the picture shows).
void drawBox(std::vector<std::uint32_t>& frame, const HelpBox& box,
             PaletteChoice palette = PaletteChoice::kFaithful);

// The grid row where the line being typed stands on the picture (a half
// row down on the text screen, which is centred); -1 when none is.
double promptGridRow(const ScreenModel& screen);

// Paints the box with `page` (a page of helpPages) over `frame`, centred,
// unless that covers the grid row from `keep` (helpBoxTop); the samples in
// `palette`'s colours.
void drawKeyHelp(std::vector<std::uint32_t>& frame, const std::vector<HelpRow>& page,
                 double keep = -1, PaletteChoice palette = PaletteChoice::kFaithful);

// Paints `text` (plain ASCII, cut to kKeyHelpWidth) in a small framed box
// near the top of `frame`, across the middle.
void drawNotice(std::vector<std::uint32_t>& frame, const std::string& text);

// Paints `text` (ASCII) in the notice's small box at the foot of `frame`:
// the help's hint at the first question.
void drawHint(std::vector<std::uint32_t>& frame, const std::string& text);

// The notice to draw: the window's own (`own`: a screenshot saved or not,
// keys dropped; in a window or full screen), then the pause (`pause`, empty
// when not paused: for as long as it holds, as the picture is then still),
// then a pace change (`pace`, full screen only, where no title tells it);
// none over a run-time error's report, which is to be read.
std::string windowNotice(const std::string& own, const std::string& pause, const std::string& pace,
                         bool fullScreen, bool holdingReport);

}  // namespace orbits
