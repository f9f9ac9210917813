#include "frontends/outputs/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace orbits {
namespace {

// A file by what it is, not by how it is named: an existing file by device
// and inode, one still to be made by its folder's and its own name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // empty for an existing file
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const NamedOutput& output) {
  struct stat st {};
  if (output.path.empty()) {
    if (fstat(output.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, {}};
  }
  if (::stat(output.path.c_str(), &st) == 0) return FileIdentity{st.st_dev, st.st_ino, {}};
  const std::filesystem::path path(output.path);
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, path.filename().string()};
}

// The file a write to `path` replaces: `path` itself, or where the link
// `path` leads.
bool resolveTarget(const std::string& path, std::string& target, std::string& why) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) {
    why = "a symbolic link that leads nowhere";
    return false;
  }
  target = resolved;
  return true;
}

// The file a write replaces, and a new, empty file beside it.
struct Replacement {
  std::string target;     // the path, or where its link leads
  std::string temporary;  // the new file
  int fd = -1;
  bool exists = false;  // the target stands (a regular file)
  struct stat existing {};
};

// False, with the reason, when the target stands and is no regular file (a
// rename would remove it) or no new file can be made beside it.
bool beginReplacement(const std::string& path, Replacement& r, std::string& why) {
  if (!resolveTarget(path, r.target, why)) return false;
  r.exists = ::stat(r.target.c_str(), &r.existing) == 0;
  if (r.exists && !S_ISREG(r.existing.st_mode)) {
    why = S_ISDIR(r.existing.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    return false;
  }
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path target(r.target);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    r.temporary = (folder / (".orbits-" + std::to_string(getpid()) + "-" +
                             std::to_string(counter++) + ".tmp"))
                      .string();
    r.fd = ::open(r.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (r.fd >= 0) return true;
    if (errno != EEXIST) break;
  }
  why = std::strerror(errno);
  return false;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool checkDistinctOutputs(const std::vector<NamedOutput>& outputs, std::string& error) {
  std::vector<std::optional<FileIdentity>> identities;
  for (const NamedOutput& output : outputs) identities.push_back(identityOf(output));
  for (std::size_t a = 0; a < outputs.size(); ++a) {
    for (std::size_t b = a + 1; b < outputs.size(); ++b) {
      if (outputs[a].path.empty() && outputs[b].path.empty()) continue;
      if (identities[a] && identities[a] == identities[b]) {
        error = outputs[a].label + " and " + outputs[b].label + " name one file";
        return false;
      }
    }
  }
  return true;
}

bool checkReplaceable(const std::string& path, std::string& why) {
  // The folder must take a new file: one is made and removed again.
  Replacement r;
  if (!beginReplacement(path, r, why)) return false;
  ::close(r.fd);
  ::unlink(r.temporary.c_str());
  return true;
}

bool replaceFile(const std::string& path, std::string_view contents, std::string& why) {
  Replacement r;
  if (!beginReplacement(path, r, why)) return false;
  bool written = writeAll(r.fd, contents);
  int error = errno;
  // A file that stood there keeps its permissions.
  if (written && r.exists) (void)fchmod(r.fd, r.existing.st_mode & 07777);
  if (::close(r.fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(r.temporary.c_str(), r.target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(r.temporary.c_str());
    why = std::strerror(error);
  }
  return written;
}

}  // namespace orbits
