#include "machine/machine.h"

#include <cstring>

namespace orbits {

std::string_view ScreenModel::rowView(int row) const {
  // Mostly blanks at the end (the day counter's row at every step): passed
  // over eight at a time.
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  static_assert(kColumns % 8 == 0 && kBlank == 0x20);
  int end = kColumns;
  for (std::uint64_t eight; end > 0; end -= 8) {
    std::memcpy(&eight, &text[row * kColumns + end - 8], sizeof eight);
    if (eight != kBlanks) break;
  }
  while (end > 0 && cell(row, end - 1) == kBlank) --end;
  return {reinterpret_cast<const char*>(&text[row * kColumns]), static_cast<std::size_t>(end)};
}

}  // namespace orbits
