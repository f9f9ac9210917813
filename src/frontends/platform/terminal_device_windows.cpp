// Only whether a descriptor is a console: the terminal front-end, which the
// rest of terminal_device.h serves, is not built for Windows.
#include <windows.h>

#include <io.h>

#include "frontends/platform/terminal_device.h"

namespace orbits {

bool isTerminal(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace orbits
