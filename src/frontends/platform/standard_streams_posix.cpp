#include "frontends/platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orbits {
namespace {

bool closedAtStart[3] = {false, false, false};

}  // namespace

bool fillStandardDescriptors() {
  for (int fd = kStandardInput; fd <= kStandardError; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closedAtStart[fd] = true;
    // The descriptors below `fd` are open, so the lowest free one is `fd`.
    const int opened = ::open("/dev/null", fd == kStandardInput ? O_RDONLY : O_WRONLY);
    if (opened < 0) {
      std::fprintf(stderr, "orbits: cannot open /dev/null for the closed descriptor %d: %s\n", fd,
                   std::strerror(errno));
      return false;
    }
  }
  return true;
}

bool standardDescriptorWasClosed(int fd) {
  return fd >= kStandardInput && fd <= kStandardError && closedAtStart[fd];
}

}  // namespace orbits
