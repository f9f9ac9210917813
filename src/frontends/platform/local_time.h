// The local time of a moment, as the system's time zone gives it.
#pragma once

#include <ctime>

namespace orbits {

std::tm localTime(std::time_t moment);

}  // namespace orbits
