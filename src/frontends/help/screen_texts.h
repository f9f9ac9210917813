// The program's own texts in English for readers without Russian: every
// prompt and message the dialogue and the run print, grouped by the
// question they belong to; the bodies with their names and plot colours;
// and what a run-time error's code means.  The F1 help of the window and
// the terminal shows them; the program's screen itself never does.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "machine/machine.h"

namespace orbits {

// One text as the program prints it (UTF-8; the screen holds it in code
// page 866), with its meaning.
struct ScreenText {
  const char* russian;
  const char* english;
};

// The texts printed together for one question (or one kind of report),
// first to last.
struct ScreenQuestion {
  std::span<const ScreenText> texts;
};

// Every question of the dialogue, then the run's reports, in the order the
// program prints them.
std::span<const ScreenQuestion> screenQuestions();

// The question the screen shows now: the one with a text on the row
// nearest above the cursor (its own row included); null when no row up
// there holds one (a planet move, a blank screen).
const ScreenQuestion* questionOnScreen(const ScreenModel& screen);

// A body as the help lists it.
struct BodyLegend {
  int number;
  std::string shownName;  // code page 866, without the blanks that fill it out
  const char* englishName;
  std::uint8_t colour;  // the palette colour its points are plotted in
  const char* colourName;
};
// Bodies 1 to 10.
std::span<const BodyLegend> bodyLegends();

// "Error 11: division by zero": the code of a run-time error report in a
// few plain words, ASCII.
std::string runTimeErrorTitle(int code);
// The same, then what leads to it: one line, ASCII.
std::string runTimeErrorLine(int code);

}  // namespace orbits
