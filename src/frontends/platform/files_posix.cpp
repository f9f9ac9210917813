#include "frontends/platform/files.h"
#include "frontends/platform/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace orbits {
namespace {

FileIdentity identityOf(const struct stat& st, std::string name = {}) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          std::move(name)};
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
  const std::filesystem::path target(r.target);
  r.fd =
      openTemporaryIn(target.has_parent_path() ? target.parent_path().string() : ".", r.temporary);
  if (r.fd >= 0) return true;
  why = std::strerror(errno);
  return false;
}

}  // namespace

unsigned long processNumber() { return static_cast<unsigned long>(getpid()); }

std::optional<FileIdentity> identityOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return identityOf(st);
  const std::filesystem::path named(path);
  const std::string folder = named.has_parent_path() ? named.parent_path().string() : ".";
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return identityOf(st, named.filename().string());
}

std::optional<FileIdentity> identityOfDescriptor(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return identityOf(st);
}

PathKind pathKind(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? PathKind::kNothing : PathKind::kUnreachable;
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? PathKind::kDanglingLink : PathKind::kUnreachable;
  if (S_ISREG(st.st_mode)) return PathKind::kRegular;
  return S_ISDIR(st.st_mode) ? PathKind::kFolder : PathKind::kOther;
}

int openNewFile(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

int openExistingFile(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }

int openForWriting(const std::string& path, bool emptyExisting) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (emptyExisting ? O_TRUNC : O_EXCL);
  return ::open(path.c_str(), flags, 0644);
}

int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

bool readAll(int fd, std::string& text) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

bool writeAll(int fd, std::string_view bytes, std::size_t* written) {
  std::size_t done = 0;
  bool whole = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      whole = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (written) *written = done;
  return whole;
}

bool truncateFile(int fd, std::uint64_t length) {
  return ftruncate(fd, static_cast<off_t>(length)) == 0;
}

bool cutFile(int fd, std::uint64_t length) {
  return truncateFile(fd, length) && lseek(fd, static_cast<off_t>(length), SEEK_SET) >= 0;
}

bool closeFile(int fd) { return ::close(fd) == 0; }

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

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
