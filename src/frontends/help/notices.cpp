#include "frontends/help/notices.h"

namespace orbits {

std::string droppedKeysNotice(std::size_t held) {
  return "keys dropped: typed faster than the program takes them (it keeps " +
         std::to_string(held) + ")";
}

}  // namespace orbits
