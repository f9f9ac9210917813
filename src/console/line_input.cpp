#include <mutex>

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
void moveCursorBack(ScreenModel& screen) {
  if (screen.cursorColumn > 0) {
    --screen.cursorColumn;
  } else if (screen.cursorRow > 0) {
    --screen.cursorRow;
    screen.cursorColumn = kColumns - 1;
  }
}

// The cursor mark of the graphics screen: the cell at the cursor inverted.
// Used with the screen lock held.
class GraphicsMark {
 public:
  explicit GraphicsMark(ScreenModel& screen) : screen_(screen) {}

  void show() {
    if (shown_ || screen_.mode != kGraphicsMode) return;
    row_ = screen_.cursorRow;
    column_ = screen_.cursorColumn;
    invertCellPixels(screen_, row_, column_);
    shown_ = true;
  }
  void remove() {
    if (shown_) invertCellPixels(screen_, row_, column_);
    shown_ = false;
  }
  // A character written into the marked cell repaints it whole.
  void overwritten() { shown_ = false; }

 private:
  ScreenModel& screen_;
  bool shown_ = false;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace

std::vector<Ext> Console::readNumbers(std::string_view prompt, int count) {
  return readNumberList(readLine(prompt), count);
}

// A presenter copies the screen whenever the lock is free, so the question
// and every edit change it in one locked section each: it never shows the
// prompt without the cursor, or a line half erased.
std::string Console::readLine(std::string_view prompt) {
  std::string line;
  ScreenModel& screen = machine_.screen;
  GraphicsMark mark(screen);
  // The blank is written like any other character: in column 80 it ends
  // that line once more before the cursor steps back again.
  auto eraseLast = [&] {
    line.pop_back();
    moveCursorBack(screen);
    putCharacterLocked(kBlank);
    moveCursorBack(screen);
  };

  {
    ScreenLock lock(machine_);
    for (const char c : prompt) putCharacterLocked(static_cast<std::uint8_t>(c));
    putCharacterLocked('?');
    putCharacterLocked(kBlank);
    screen.cursorVisible = true;
    mark.show();
    machine_.touch();
  }
  for (;;) {
    KeyboardPort* keyboard = machine_.keyboard;
    // No key will come, or the stop request: the program ends here, with
    // no new line.
    if (keyboard == nullptr || !keyboard->waitForKey()) stopProgram();
    const std::string key = keyboard->takeKey();
    // Keys that change nothing publish nothing.
    ScreenLock lock(machine_);
    switch (classifyKey(key)) {
      case EditAction::kAppend:
        if (line.size() == kMaxLineLength) continue;
        line.push_back(key[0]);
        putCharacterLocked(static_cast<std::uint8_t>(key[0]));
        mark.overwritten();
        break;
      case EditAction::kErase:
        if (line.empty()) continue;
        mark.remove();
        eraseLast();
        break;
      case EditAction::kEraseAll:
        if (line.empty()) continue;
        mark.remove();
        while (!line.empty()) eraseLast();
        break;
      case EditAction::kEnd:
        mark.remove();
        screen.cursorVisible = false;
        endLineLocked();
        machine_.touch();
        return line;
      case EditAction::kIgnore: continue;
    }
    mark.show();
    machine_.touch();
  }
}

}  // namespace orbits
