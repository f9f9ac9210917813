// The window's picture: the screen model as 640 x 480 ARGB pixels, and what
// the window paints over it of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/outputs/screen_image.h"
#include "machine/machine.h"

namespace orbits {

// The palette colour as 0xAARRGGBB, opaque.
std::uint32_t paletteArgb(std::uint8_t colour);

// The window's frame of the screen as it stands (outputs/screen_image.h),
// in ARGB, in the colours of `palette`.
void buildFrame(const ScreenModel& screen, std::vector<std::uint32_t>& frame,
                PaletteChoice palette = PaletteChoice::kFaithful);

// After a run-time error the window holds the report (UTF-8) on its own copy
// of the screen the program left.  A program that switched modes has left
// the blank start-up screen: the report goes in its top row.  One that never
// did has left the report where the console wrote it.  No cursor is shown.
// Returns the report's row (0-based).
int placeReport(ScreenModel& copy, const std::string& report);

// Paints `text` (ASCII) in yellow on black in the frame of a text screen,
// on the rows below `reportRow`, wrapped at blanks to the 80 columns and
// cut at the frame's foot: the window's own words under the report.
void drawReportNote(std::vector<std::uint32_t>& frame, int reportRow, const std::string& text);

}  // namespace orbits
