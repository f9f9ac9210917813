#include "frontends/platform/local_time.h"

namespace orbits {

std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace orbits
