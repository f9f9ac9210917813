#include "frontends/window/screenshot.h"

namespace orbits {

std::string screenshotName(const std::tm& when,
                           const std::function<bool(const std::string&)>& exists) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "orbits-%Y%m%d-%H%M%S", &when);
  std::string name = std::string(stamp) + ".png";
  for (int n = 2; exists(name); ++n) name = std::string(stamp) + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace orbits
