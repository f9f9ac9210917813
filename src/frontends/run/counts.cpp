#include "frontends/run/counts.h"

#include <charconv>

namespace orbits {

std::optional<Count> parseCount(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  Count value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string countRangeText(Count lowest) {
  return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(kMaxCount);
}

}  // namespace orbits
