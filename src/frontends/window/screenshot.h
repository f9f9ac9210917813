// F12 in the window: the screen saved as a PNG in the current folder.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace orbits {

// "orbits-YYYYMMDD-HHMMSS.png" for the local time `when`; when that name is
// taken (`exists`), "-2", "-3" ... before the extension.
std::string screenshotName(const std::tm& when,
                           const std::function<bool(const std::string&)>& exists);

}  // namespace orbits
