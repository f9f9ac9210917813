// The console: the character screen with its cursor and numeric templates,
// numeric line input, the key poll, the beep and the orderly end.  All
// program output and input goes through one Console.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "console/beep.h"
#include "console/machine.h"
#include "console/program_end.h"
#include "console/templates.h"
#include "core/numeric.h"

namespace orbits {

class Canvas;

// Whether a value read by readNumbers can be stored without a fault: into a
// single (rounded to nearest), or into a 16-bit integer (rounded to nearest,
// ties to even).  The dialogue asks again for a value that does not fit.
inline bool fitsSingle(long double value) { return std::isfinite(static_cast<float>(value)); }
inline bool fitsInt16(long double value) {
  const long double rounded = nearbyintl(value);
  return rounded >= -32768.0L && rounded <= 32767.0L;
}

class Console {
 public:
  using Where = std::source_location;

  Console(Machine& machine, Canvas& canvas);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Text output.  Texts are code page 866, one byte per character.
  void printText(std::string_view text);
  void printNumber(Ext value, Where where = Where::current());
  void newLine();
  void nextZone();
  // Row 1..25 and column 1..80; an omitted coordinate keeps its value.
  void locate(std::optional<int> row, std::optional<int> column, Where where = Where::current());
  void clearScreen();

  // Numeric templates.
  void setTemplate(std::string_view pattern, Where where = Where::current());
  std::string formatNumber(Ext value, Where where = Where::current());
  std::string formatNumber(std::string_view pattern, Ext value, Where where = Where::current());
  std::string formatText(std::string_view text, Where where = Where::current());

  // Numeric line input: the prompt, "? ", one edited line, the line end, then
  // `count` numbers read from the line (missing ones are 0).
  std::vector<long double> readNumbers(std::string_view prompt, int count);

  // Keyboard, beep and end.
  std::string pollKey();  // "", one character, or 0 and a scan code
  void beep();
  [[noreturn]] void endProgram();
  [[noreturn]] void stopProgram();  // the stop request was seen

  // Writes one character at the cursor, wrapping at column 80, without the
  // line-break check of printText (prompts, typed characters, reports).
  void putCharacter(std::uint8_t code);
  void putCharacters(std::string_view text);

  // Program end in order: waits for the tones (drops them on the stop
  // request), writes the run-time error
  // report first when there is one, lets the observer see the screen, then
  // puts the start-up screen back.  Called once by the program entry.
  ProgramOutcome finish(EndReason reason, int code = 0, int location = 0);

  Machine& machine() { return machine_; }
  Canvas& canvas() { return canvas_; }

 private:
  void checkStopRequest();
  void endLineLocked();                 // newLine with the lock held
  void putCharacterLocked(std::uint8_t code);
  void writeErrorReport(int code, int location);
  std::string readLine();               // the line editor

  Machine& machine_;
  Canvas& canvas_;
  TemplateFormatter templates_;
  ToneQueue tones_;
};

}  // namespace orbits
