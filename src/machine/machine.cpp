#include "machine/machine.h"

namespace orbits {

std::string ScreenModel::rowText(int row) const {
  int end = kColumns;
  while (end > 0 && cell(row, end - 1) == kBlank) --end;
  std::string out(end, ' ');
  for (int c = 0; c < end; ++c) out[c] = static_cast<char>(cell(row, c));
  return out;
}

}  // namespace orbits
