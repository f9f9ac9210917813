// Files and descriptors as the outputs and the key script use them.  A
// descriptor is an int; a call that fails leaves its reason in errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbits {

// A file by what it is, not by how it is named: an existing file by its
// device and number, one still to be made by its folder's and its own name.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  std::string name;  // empty for an existing file
  bool operator==(const FileIdentity&) const = default;
};

// The file `path` names, or the one it would make; none when its folder
// does not stand.
std::optional<FileIdentity> identityOfPath(const std::string& path);
// The file `fd` writes to; none unless it is a regular file.
std::optional<FileIdentity> identityOfDescriptor(int fd);

// What stands at a path, a symbolic link followed.
enum class PathKind {
  kNothing,       // no file (its folder may be missing too)
  kRegular,       // a regular file
  kFolder,        // a folder
  kDanglingLink,  // a symbolic link that leads nowhere
  kOther,         // a device, a pipe, a socket
  kUnreachable,   // cannot be told: errno says why (a name too long, ...)
};
PathKind pathKind(const std::string& path);

// A new file to write (EEXIST when one stands there); -1 on failure.
int openNewFile(const std::string& path);
// An existing file to write, neither made nor emptied; -1 on failure.
int openExistingFile(const std::string& path);
// A new file, or with `emptyExisting` an existing one emptied; -1 on failure.
int openForWriting(const std::string& path, bool emptyExisting);
// An existing file to read; -1 on failure.
int openForReading(const std::string& path);
// False on failure; a regular file's own buffer is grown to its size first.
bool readAll(int fd, std::string& text);
// Writes the whole of `bytes` to `fd`, through interruptions; false when a
// write fails (ENOSPC when one writes nothing).  `written`, if given, counts
// the bytes that went.
bool writeAll(int fd, std::string_view bytes, std::size_t* written = nullptr);
// Cuts the file `fd` writes to at `length` bytes (not a pipe).
bool truncateFile(int fd, std::uint64_t length);
// Cuts it there and writes on from there.
bool cutFile(int fd, std::uint64_t length);
bool closeFile(int fd);
// Removes the file at `path`: only ever one the program made.
bool removeFile(const std::string& path);

// Whether replaceFile can put a file at `path`: false, with the reason, when
// its folder takes no new file or `path` is something other than a regular
// file (a folder, a device, a link that leads nowhere).
bool checkReplaceable(const std::string& path, std::string& why);
// Writes `contents` to a new file in the folder of `path` and renames it onto
// `path` (onto the file a symbolic link leads to, the link kept), so that a
// failed write leaves whatever stood there before.  On failure the new file
// is removed, `path` stays as it was, and `why` tells the reason.
bool replaceFile(const std::string& path, std::string_view contents, std::string& why);

}  // namespace orbits
