#include "frontends/outputs/screen_dump.h"

#include "machine/cp866.h"

namespace orbits {

std::string screenDumpText(const ScreenModel& screen, bool trimmed) {
  int rows = kRows;
  if (trimmed)
    while (rows > 0 && screen.rowView(rows - 1).empty()) --rows;
  std::string text;
  for (int row = 0; row < rows; ++row) {
    appendCp866AsUtf8(text, screen.rowView(row));
    text += '\n';
  }
  return text;
}

}  // namespace orbits
