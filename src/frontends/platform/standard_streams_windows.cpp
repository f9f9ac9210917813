#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/platform/standard_streams.h"

namespace orbits {
namespace {

bool closedAtStart[3] = {false, false, false};
UINT foundCodePage = 0;

bool hasHandle(int fd) {
  const intptr_t handle = _get_osfhandle(fd);
  return handle != -1 && handle != -2;
}

// Puts `path` (a console's or NUL) on descriptor `fd`.
bool openOn(int fd, const char* path) {
  const int opened = _open(path, fd == kStandardInput ? _O_RDONLY : _O_WRONLY);
  if (opened < 0) return false;
  if (opened != fd) {
    const bool moved = _dup2(opened, fd) == 0;
    _close(opened);
    if (!moved) return false;
  }
  FILE* stream = fd == kStandardInput ? stdin : fd == kStandardOutput ? stdout : stderr;
  // The C library's stream was set up without a handle: it is told anew.
  (void)std::freopen(path, fd == kStandardInput ? "r" : "w", stream);
  return true;
}

}  // namespace

bool fillStandardDescriptors() {
  // Started without a console (the window's program, from a shortcut): the
  // one it was started from, if any, takes its messages and transcript.
  bool attached = false;
  for (int fd = kStandardInput; fd <= kStandardError; ++fd) {
    if (hasHandle(fd)) continue;
    if (!attached) attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (attached && openOn(fd, fd == kStandardInput ? "CONIN$" : "CONOUT$")) continue;
    closedAtStart[fd] = true;
    if (!openOn(fd, "NUL")) {
      std::fprintf(stderr, "orbits: cannot open NUL for the closed descriptor %d: %s\n", fd,
                   std::strerror(errno));
      return false;
    }
  }
  // Bytes as they are: no carriage return before each line feed.
  for (int fd = kStandardInput; fd <= kStandardError; ++fd) _setmode(fd, _O_BINARY);
  // The texts are UTF-8: so is the console while the program writes to it;
  // its own code page is put back at the end.
  if (const UINT found = GetConsoleOutputCP(); found != 0 && found != CP_UTF8) {
    foundCodePage = found;
    SetConsoleOutputCP(CP_UTF8);
    std::atexit([] { SetConsoleOutputCP(foundCodePage); });
  }
  return true;
}

bool standardDescriptorWasClosed(int fd) {
  return fd >= kStandardInput && fd <= kStandardError && closedAtStart[fd];
}

}  // namespace orbits
