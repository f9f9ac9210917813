// Counts a user can give or a run can reach (steps, waits, CSV rows): 64
// bits on every build, the web page's too, where `long` has 32.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace orbits {

using Count = std::int64_t;
inline constexpr Count kMaxCount = std::numeric_limits<Count>::max();

// `text` as a whole number written in decimal digits only (no sign, no
// blank), from 0 to kMaxCount; nothing for any other text.
std::optional<Count> parseCount(std::string_view text);

// "a whole number from 1 to 9223372036854775807", as refusals say it.
std::string countRangeText(Count lowest);

}  // namespace orbits
