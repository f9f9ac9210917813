#include "frontends/platform/local_time.h"

namespace orbits {

std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace orbits
