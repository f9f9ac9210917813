#include "machine/machine.h"

namespace orbits {

std::string_view ScreenModel::rowView(int row) const {
  int end = kColumns;
  while (end > 0 && cell(row, end - 1) == kBlank) --end;
  return {reinterpret_cast<const char*>(&text[row * kColumns]), static_cast<std::size_t>(end)};
}

}  // namespace orbits
