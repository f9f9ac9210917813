// The console: the character screen with its cursor and numeric templates,
// numeric line input, the key poll, the beep and the orderly end.  All
// program output and input goes through one Console.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/beep.h"
#include "console/templates.h"
#include "machine/machine.h"
#include "machine/numeric.h"
#include "machine/program_end.h"

namespace orbits {

class Canvas;

class Console {
 public:
  using Where = FaultSite;

  Console(Machine& machine, Canvas& canvas);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Text output.  Texts are code page 866, one byte per character.
  void printText(std::string_view text);
  void printNumber(Ext value, Where where = {});
  void newLine();
  void nextZone();
  // Row 1..25 and column 1..80; an omitted coordinate keeps its value.
  void locate(std::optional<int> row, std::optional<int> column, Where where = {});
  void clearScreen();

  // Numeric templates.
  void setTemplate(std::string_view pattern, Where where = {});
  std::string formatNumber(Ext value, Where where = {});
  std::string formatNumber(std::string_view pattern, Ext value, Where where = {});
  std::string formatText(std::string_view text, Where where = {});

  // Numeric line input: the prompt, "? ", one edited line, the line end, then
  // `count` numbers read from the line (missing ones are 0).
  std::vector<Ext> readNumbers(std::string_view prompt, int count);

  // Keyboard, beep and end.
  std::string pollKey();  // "", one character, or 0 and a scan code
  void beep();
  [[noreturn]] void endProgram();
  [[noreturn]] void stopProgram();  // the stop request was seen

  // Writes one character at the cursor, wrapping at column 80, without the
  // line-break check of printText (prompts, typed characters, reports).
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
  void endLineLocked();  // newLine with the lock held
  void putCharacterLocked(std::uint8_t code);
  void writeErrorReport(int code, int location);
  std::string readLine(std::string_view prompt);  // the question, the edited line, its end

  Machine& machine_;
  Canvas& canvas_;
  TemplateFormatter templates_;
  ToneQueue tones_;
};

}  // namespace orbits
