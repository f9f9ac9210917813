#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "frontends/platform/files.h"
#include "frontends/platform/temporary_file.h"
#include "frontends/platform/wide_names.h"

namespace orbits {
namespace {

// errno for the system's last error, as the C library's own calls set it.
void setErrnoFromLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: errno = EACCES; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: errno = EPIPE; break;
    case ERROR_INVALID_HANDLE: errno = EBADF; break;
    case ERROR_FILENAME_EXCED_RANGE: errno = ENAMETOOLONG; break;
    case ERROR_DIRECTORY: errno = ENOTDIR; break;
    case ERROR_TOO_MANY_OPEN_FILES: errno = EMFILE; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: errno = ENOMEM; break;
    default: errno = EINVAL; break;
  }
}

// CreateFileW on a UTF-8 name; INVALID_HANDLE_VALUE with errno on failure.
HANDLE openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags = 0) {
  std::wstring wide;
  if (!toWide(path, wide)) return INVALID_HANDLE_VALUE;
  const HANDLE handle =
      CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) setErrnoFromLastError();
  return handle;
}

// A descriptor of the C library for `handle` (binary: no CR added), which
// then owns it; -1 on failure.
int descriptorOf(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

int openFile(const std::string& path, DWORD access, DWORD disposition) {
  return descriptorOf(openHandle(path, access, disposition),
                      access == GENERIC_READ ? _O_RDONLY : _O_WRONLY);
}

std::optional<FileIdentity> identityOfHandle(HANDLE handle, std::string name = {}) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                      std::move(name)};
}

// The identity of what stands at `path` (a folder too), links followed.
std::optional<FileIdentity> identityOfExisting(const std::string& path) {
  const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  auto identity = identityOfHandle(handle);
  CloseHandle(handle);
  return identity;
}

bool attributesOf(const std::string& path, DWORD& attributes) {
  std::wstring wide;
  if (!toWide(path, wide)) return false;
  attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return true;
  setErrnoFromLastError();
  return false;
}

// The folder part of `path` ("." when none) and its last name.  Not through
// std::filesystem, which would read the UTF-8 name in the system's code page.
std::string folderOf(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return ".";
  return cut == 0 || (cut == 2 && path[1] == ':') ? path.substr(0, cut + 1) : path.substr(0, cut);
}

std::string lastName(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The file a write to `path` replaces: `path` itself, or where the link
// `path` leads.
bool resolveTarget(const std::string& path, std::string& target, std::string& why) {
  DWORD attributes = 0;
  if (!attributesOf(path, attributes) || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    target = path;
    return true;
  }
  const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle == INVALID_HANDLE_VALUE) {
    why = "a symbolic link that leads nowhere";
    return false;
  }
  std::wstring resolved(MAX_PATH, L'\0');
  DWORD length =
      GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
  if (length >= resolved.size()) {
    resolved.resize(length + 1);
    length =
        GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
  }
  CloseHandle(handle);
  if (length == 0 || length >= resolved.size()) {
    target = path;
    return true;
  }
  resolved.resize(length);
  target = fromWide(resolved);
  return true;
}

// The file a write replaces, and a new, empty file beside it.
struct Replacement {
  std::string target;     // the path, or where its link leads
  std::string temporary;  // the new file
  int fd = -1;
};

// False, with the reason, when the target stands and is no regular file (a
// rename would remove it) or no new file can be made beside it.
bool beginReplacement(const std::string& path, Replacement& r, std::string& why) {
  if (!resolveTarget(path, r.target, why)) return false;
  switch (pathKind(r.target)) {
    case PathKind::kFolder: why = std::strerror(EISDIR); return false;
    case PathKind::kOther: why = "not a regular file"; return false;
    default: break;
  }
  r.fd = openTemporaryIn(folderOf(r.target), r.temporary);
  if (r.fd >= 0) return true;
  why = std::strerror(errno);
  return false;
}

}  // namespace

unsigned long processNumber() { return GetCurrentProcessId(); }

std::optional<FileIdentity> identityOfPath(const std::string& path) {
  if (auto identity = identityOfExisting(path)) return identity;
  auto identity = identityOfExisting(folderOf(path));
  if (identity) identity->name = lastName(path);
  return identity;
}

std::optional<FileIdentity> identityOfDescriptor(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
  return identityOfHandle(handle);
}

PathKind pathKind(const std::string& path) {
  DWORD attributes = 0;
  if (!attributesOf(path, attributes))
    return errno == ENOENT ? PathKind::kNothing : PathKind::kUnreachable;
  const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle == INVALID_HANDLE_VALUE) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && errno == ENOENT)
      return PathKind::kDanglingLink;
    return PathKind::kUnreachable;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD type = GetFileType(handle);
  const bool known = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (type != FILE_TYPE_DISK) return PathKind::kOther;
  if (known) attributes = info.dwFileAttributes;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::kFolder : PathKind::kRegular;
}

int openNewFile(const std::string& path) { return openFile(path, GENERIC_WRITE, CREATE_NEW); }

int openExistingFile(const std::string& path) {
  return openFile(path, GENERIC_WRITE, OPEN_EXISTING);
}

int openForWriting(const std::string& path, bool emptyExisting) {
  return openFile(path, GENERIC_WRITE, emptyExisting ? CREATE_ALWAYS : CREATE_NEW);
}

int openForReading(const std::string& path) { return openFile(path, GENERIC_READ, OPEN_EXISTING); }

bool readAll(int fd, std::string& text) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  LARGE_INTEGER size{};
  if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
      GetFileSizeEx(handle, &size) && size.QuadPart > 0)
    text.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[1 << 16];
  for (;;) {
    const int got = ::_read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      // The writer of a pipe has gone: its end.
      if (errno == EPIPE) return true;
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

bool writeAll(int fd, std::string_view bytes, std::size_t* written) {
  std::size_t done = 0;
  bool whole = true;
  while (done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    const unsigned part = static_cast<unsigned>(left < (1u << 30) ? left : (1u << 30));
    // The system's own call: the C library's _write tells a full disk as
    // EINVAL on some systems.
    DWORD n = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), bytes.data() + done, part, &n,
                   nullptr)) {
      setErrnoFromLastError();
      whole = false;
      break;
    }
    if (n == 0) {
      errno = ENOSPC;
      whole = false;
      break;
    }
    done += n;
  }
  if (written) *written = done;
  return whole;
}

bool truncateFile(int fd, std::uint64_t length) {
  return _chsize_s(fd, static_cast<long long>(length)) == 0;
}

bool cutFile(int fd, std::uint64_t length) {
  return truncateFile(fd, length) && _lseeki64(fd, static_cast<long long>(length), SEEK_SET) >= 0;
}

bool closeFile(int fd) { return ::_close(fd) == 0; }

bool removeFile(const std::string& path) {
  std::wstring wide;
  if (!toWide(path, wide)) return false;
  if (DeleteFileW(wide.c_str())) return true;
  setErrnoFromLastError();
  return false;
}

bool checkReplaceable(const std::string& path, std::string& why) {
  // The folder must take a new file: one is made and removed again.
  Replacement r;
  if (!beginReplacement(path, r, why)) return false;
  closeFile(r.fd);
  removeFile(r.temporary);
  return true;
}

bool replaceFile(const std::string& path, std::string_view contents, std::string& why) {
  Replacement r;
  if (!beginReplacement(path, r, why)) return false;
  bool written = writeAll(r.fd, contents);
  int error = errno;
  if (!closeFile(r.fd) && written) {
    written = false;
    error = errno;
  }
  std::wstring from, to;
  if (written && (!toWide(r.temporary, from) || !toWide(r.target, to))) {
    written = false;
    error = errno;
  }
  // One step: the old file stays whole until the new one takes its name.
  if (written && !MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    setErrnoFromLastError();
    written = false;
    error = errno;
  }
  if (!written) {
    removeFile(r.temporary);
    why = std::strerror(error);
  }
  return written;
}

}  // namespace orbits
