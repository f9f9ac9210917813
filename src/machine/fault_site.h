// Where a run-time error was found, as the number the error report shows:
// the number of the source file times 1000 plus the number of the place in
// it, both from fault_table.h.  A place is named in the code, e.g.
// `store(value, FaultSite{"force"})`, and the compiler looks the name up for
// the file it is written in, so a number names one place and stays the same
// from build to build, wherever the sources and the build lie and however
// the lines around the place move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <type_traits>
#include <span>
#include <string_view>

#include "machine/fault_table.h"

namespace orbits {

inline constexpr int kFaultPlacesPerFile = 1000;

namespace fault_site_detail {

consteval bool fileListed(std::span<const FaultFile> files, int number) {
  for (const FaultFile& file : files)
    if (file.number == number) return true;
  return false;
}

// Not constexpr: reached at compile time, they make the build fail.
inline int sourceFileHasNoFaultNumber() { return 0; }
inline int placeNameNotInTheFaultTable() { return 0; }
inline int placeInTheProgramWithoutAName() { return 0; }

}  // namespace fault_site_detail

// Whether every file and every place of a file has a number and a name of its
// own, each place in a listed file and numbered from 1 to 999.
consteval bool faultTablesHold(std::span<const FaultFile> files,
                               std::span<const FaultPlace> places) {
  for (const FaultFile& a : files)
    for (const FaultFile& b : files)
      if (&a != &b && (a.number == b.number || a.path == b.path)) return false;
  for (const FaultPlace& a : places) {
    if (!fault_site_detail::fileListed(files, a.file) || a.number < 1 ||
        a.number >= kFaultPlacesPerFile || a.name.empty())
      return false;
    for (const FaultPlace& b : places)
      if (&a != &b && a.file == b.file && (a.number == b.number || a.name == b.name)) return false;
  }
  return true;
}
static_assert(faultTablesHold(kFaultFiles, kFaultPlaces),
              "every file and every place of a file needs a number and a name of its own, "
              "a place number below 1000");

// The file number of a source path as the compiler names it (absolute or
// relative); 0 for files outside the program, such as tests.
constexpr int faultFileNumber(std::string_view path) {
  for (const FaultFile& file : kFaultFiles)
    if (path.ends_with(file.path) &&
        (path.size() == file.path.size() || path[path.size() - file.path.size() - 1] == '/'))
      return file.number;
  // The folders of the program's own files: a file of theirs must be listed.
  constexpr std::string_view kFolders[] = {"core/",   "presentation/", "dialogue/", "console/",
                                           "canvas/", "machine/",      "program/",  "app/"};
  std::size_t src = path.rfind("src/");
  while (src != std::string_view::npos && src > 0 && path[src - 1] != '/')
    src = path.rfind("src/", src - 1);
  if (src == std::string_view::npos) return 0;
  const std::string_view below = path.substr(src + 4);
  for (std::string_view folder : kFolders)
    if (below.starts_with(folder)) return fault_site_detail::sourceFileHasNoFaultNumber();
  return 0;
}

// The location of the place of this name in the file at path.
constexpr int faultSiteNumber(std::string_view path, std::string_view name) {
  const int file = faultFileNumber(path);
  for (const FaultPlace& place : kFaultPlaces)
    if (place.file == file && place.name == name) return file * kFaultPlacesPerFile + place.number;
  return fault_site_detail::placeNameNotInTheFaultTable();
}

#if !defined(__cpp_consteval)
namespace fault_site_detail {

// Where the constructors run with the call, the tables are searched once per
// place and the number kept (the search compares strings: done with every
// checked store it took most of a step's time).  A place is the addresses of
// its file name and its name, the compiler's and the code's literals.  The
// number depends on nothing else, which the compiler is told ("const"), so
// that it takes the search out of loops and leaves it out where the number
// goes unused (the fast path's stores); the table it keeps is its own.
inline std::string_view fileName(const char* path) {
  return path != nullptr ? std::string_view(path) : std::string_view();
}
[[gnu::const, gnu::noinline]] inline int keptSiteNumber(const char* path, const char* name,
                                                        std::size_t size) noexcept {
  struct Kept {
    const char* path;
    const char* name;
    std::size_t size;
    int number;
  };
  thread_local Kept kept[256] = {};
  const auto key =
      reinterpret_cast<std::uintptr_t>(path) * 31 + reinterpret_cast<std::uintptr_t>(name);
  Kept& k = kept[(key ^ (key >> 9)) % 256];
  if (k.path != path || k.name != name || k.size != size)
    k = {path, name, size, faultSiteNumber(fileName(path), std::string_view(name, size))};
  return k.number;
}
[[gnu::const, gnu::noinline]] inline int keptFileNumber(const char* path) noexcept {
  struct Kept {
    const char* path;
    int number;
  };
  thread_local Kept kept[64] = {};
  Kept& k = kept[(reinterpret_cast<std::uintptr_t>(path) >> 3) % 64];
  if (k.path != path) k = {path, faultFileNumber(fileName(path))};
  return k.number;
}

}  // namespace fault_site_detail
#endif

// The place of an operation that can end the program with a run-time error.
// The operations take it as their last argument, by default unnamed: a
// place in the program must be named, while a caller outside it (a test, a
// tool) is numbered by its line.
struct FaultSite {
  // Worked out by the compiler.  Where consteval misses default arguments
  // (clang 14, which builds the fuzzers), the constructors are constexpr and
  // may run with the call.
#if defined(__cpp_consteval)
  consteval
#else
  constexpr
#endif
      explicit FaultSite(std::string_view name,
                         std::source_location where = std::source_location::current())
      : number(siteNumber(where.file_name(), name)) {
  }

#if defined(__cpp_consteval)
  consteval
#else
  constexpr
#endif
      FaultSite(std::source_location where = std::source_location::current())  // NOLINT
      : number(fileNumber(where.file_name()) == 0
                   ? static_cast<int>(where.line())
                   : fault_site_detail::placeInTheProgramWithoutAName()) {
  }

  int number = 0;

 private:
#if defined(__cpp_consteval)
  static consteval int siteNumber(const char* path, std::string_view name) {
    return faultSiteNumber(path, name);
  }
  static consteval int fileNumber(const char* path) { return faultFileNumber(path); }
#else
  static constexpr int siteNumber(const char* path, std::string_view name) {
    if (std::is_constant_evaluated()) return faultSiteNumber(path, name);
    return fault_site_detail::keptSiteNumber(path, name.data(), name.size());
  }
  static constexpr int fileNumber(const char* path) {
    if (std::is_constant_evaluated()) return faultFileNumber(path);
    return fault_site_detail::keptFileNumber(path);
  }
#endif
};

}  // namespace orbits
