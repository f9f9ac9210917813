#include "frontends/platform/temporary_file.h"

#include <atomic>
#include <cerrno>

#include "frontends/platform/files.h"

namespace orbits {

int openTemporaryIn(const std::string& folder, std::string& path) {
  static std::atomic<unsigned> counter{0};
  const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
  const std::string prefix =
      folder + (separated ? "" : "/") + ".orbits-" + std::to_string(processNumber()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = prefix + std::to_string(counter++) + ".tmp";
    const int fd = openNewFile(path);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace orbits
