// The window's picture: the screen model as 640 x 480 ARGB pixels.  The text
// screen's 400 pixel rows stand in the middle with black above and below, so
// that a mode switch changes neither the window's size nor its scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace orbits {

inline constexpr int kFrameWidth = kCanvasWidth;    // 640
inline constexpr int kFrameHeight = kCanvasHeight;  // 480

// The palette colour as 0xAARRGGBB, opaque.
std::uint32_t paletteArgb(std::uint8_t colour);

// Fills `frame` (resized to kFrameWidth x kFrameHeight, row-major) with the
// screen as it stands: the canvas on the graphics screen, else the text grid
// in light grey on black with the cursor cell inverted while a line is typed.
void buildFrame(const ScreenModel& screen, std::vector<std::uint32_t>& frame);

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
