#include "canvas/canvas.h"
#include "console/console.h"
#include "console/number_reader.h"

namespace orbits {
namespace {

constexpr std::size_t kMaxLineLength = 255;

enum class EditAction { kAppend, kErase, kEraseAll, kEnd, kIgnore };

EditAction classifyKey(const std::string& key) {
  if (key.size() == 1) {
    const auto code = static_cast<std::uint8_t>(key[0]);
    if (code >= 32 && code <= 254) return EditAction::kAppend;
    if (key[0] == keys::kBackspace) return EditAction::kErase;
    if (key[0] == keys::kEscape) return EditAction::kEraseAll;
    if (key[0] == keys::kEnter) return EditAction::kEnd;
    return EditAction::kIgnore;
  }
  if (key == keys::scanKey(keys::kScanLeft)) return EditAction::kErase;
  return EditAction::kIgnore;
}

// One cell back; from column 1 to column 80 of the row above.
void moveCursorBack(Machine& machine) {
  std::lock_guard lock(machine.mutex);
  ScreenModel& screen = machine.screen;
  if (screen.cursorColumn > 0) {
    --screen.cursorColumn;
  } else if (screen.cursorRow > 0) {
    --screen.cursorRow;
    screen.cursorColumn = kColumns - 1;
  }
  machine.touch();
}

void setCursorVisible(Machine& machine, bool visible) {
  std::lock_guard lock(machine.mutex);
  machine.screen.cursorVisible = visible;
  machine.touch();
}

// The cursor mark of the graphics screen: the cell at the cursor inverted.
class GraphicsMark {
 public:
  GraphicsMark(Machine& machine, Canvas& canvas) : machine_(machine), canvas_(canvas) {}

  void show() {
    if (shown_) return;
    {
      std::lock_guard lock(machine_.mutex);
      if (machine_.screen.mode != kGraphicsMode) return;
      row_ = machine_.screen.cursorRow + 1;
      column_ = machine_.screen.cursorColumn + 1;
    }
    canvas_.invertCell(row_, column_);
    shown_ = true;
  }
  void remove() {
    if (shown_) canvas_.invertCell(row_, column_);
    shown_ = false;
  }
  // A character written into the marked cell repaints it whole.
  void overwritten() { shown_ = false; }

 private:
  Machine& machine_;
  Canvas& canvas_;
  bool shown_ = false;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace

std::vector<long double> Console::readNumbers(std::string_view prompt, int count) {
  putCharacters(prompt);
  putCharacters("? ");
  const std::string line = readLine();
  newLine();
  return readNumberList(line, count);
}

std::string Console::readLine() {
  std::string line;
  GraphicsMark mark(machine_, canvas_);
  // The blank is written like any other character: in column 80 it ends
  // that line once more before the cursor steps back again.
  auto eraseLast = [&] {
    line.pop_back();
    moveCursorBack(machine_);
    putCharacter(kBlank);
    moveCursorBack(machine_);
  };

  setCursorVisible(machine_, true);
  for (;;) {
    mark.show();
    KeyboardPort* keyboard = machine_.keyboard;
    // No key will come, or the stop request: the program ends here, with
    // no new line.
    if (keyboard == nullptr || !keyboard->waitForKey()) stopProgram();
    const std::string key = keyboard->takeKey();
    switch (classifyKey(key)) {
      case EditAction::kAppend:
        if (line.size() < kMaxLineLength) {
          line.push_back(key[0]);
          putCharacter(static_cast<std::uint8_t>(key[0]));
          mark.overwritten();
        }
        break;
      case EditAction::kErase:
        if (!line.empty()) {
          mark.remove();
          eraseLast();
        }
        break;
      case EditAction::kEraseAll:
        if (!line.empty()) mark.remove();
        while (!line.empty()) eraseLast();
        break;
      case EditAction::kEnd:
        mark.remove();
        setCursorVisible(machine_, false);
        return line;
      case EditAction::kIgnore:
        break;
    }
  }
}

}  // namespace orbits
