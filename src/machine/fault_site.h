// Where a run-time error was found, as the number the error report shows:
// the number of the source file times 1000 plus the line, e.g. 12036 for
// line 36 of core/derivatives.cpp.  The file numbers are fixed below, so a
// number names one place and stays the same from build to build, wherever
// the sources and the build lie.  The number is worked out by the compiler.
#pragma once

#include <source_location>
#include <string_view>

namespace orbits {

struct FaultFile {
  std::string_view path;  // below src/
  int number;
};

// Every program file that holds a place that can report a run-time error.
// Numbers are never reused: a file that goes keeps its number out of use.
// The first digit is the folder: 1 core, 2 presentation, 3 dialogue,
// 4 console, 5 canvas, 6 machine, 7 program, 8 app.
inline constexpr FaultFile kFaultFiles[] = {
    {"core/catalogue.cpp", 11},
    {"core/derivatives.cpp", 12},
    {"core/runge_kutta.cpp", 13},
    {"core/runge_kutta_step.h", 14},
    {"presentation/table_report.cpp", 21},
    {"presentation/orbit_plot.cpp", 22},
    {"dialogue/startup_questions.cpp", 31},
    {"dialogue/placement_editor.cpp", 32},
    {"dialogue/parameter_editor.cpp", 33},
};

inline constexpr int kFaultLinesPerFile = 1000;

consteval bool faultFileNumbersDiffer() {
  for (const FaultFile& a : kFaultFiles)
    for (const FaultFile& b : kFaultFiles)
      if (&a != &b && (a.number == b.number || a.path == b.path)) return false;
  return true;
}
static_assert(faultFileNumbersDiffer(), "every file needs a number of its own");

// The folders of the program's own files: a file of theirs must be listed.
inline constexpr std::string_view kFaultFolders[] = {
    "core/", "presentation/", "dialogue/", "console/", "canvas/", "machine/", "program/", "app/"};

namespace fault_site_detail {
// Not constexpr: reached at compile time, it makes the build fail.
inline int sourceFileHasNoFaultNumber() { return 0; }
inline int sourceLineBeyondTheFileRange() { return 0; }
}  // namespace fault_site_detail

// The file number of a source path as the compiler names it (absolute or
// relative); 0 for files outside the program, such as tests.
constexpr int faultFileNumber(std::string_view path) {
  for (const FaultFile& file : kFaultFiles)
    if (path.ends_with(file.path) &&
        (path.size() == file.path.size() || path[path.size() - file.path.size() - 1] == '/'))
      return file.number;
  // A file in one of the program's folders must be listed.
  std::size_t src = path.rfind("src/");
  while (src != std::string_view::npos && src > 0 && path[src - 1] != '/')
    src = path.rfind("src/", src - 1);
  if (src == std::string_view::npos) return 0;
  const std::string_view below = path.substr(src + 4);
  for (std::string_view folder : kFaultFolders)
    if (below.starts_with(folder)) return fault_site_detail::sourceFileHasNoFaultNumber();
  return 0;
}

constexpr int faultSiteNumber(std::string_view path, int line) {
  if (line >= kFaultLinesPerFile) return fault_site_detail::sourceLineBeyondTheFileRange();
  return faultFileNumber(path) * kFaultLinesPerFile + line;
}

// The place of an operation that can end the program with a run-time error,
// taken as a default argument (`FaultSite where = {}`) so that it names the
// caller's line.
struct FaultSite {
  // Worked out by the compiler.  Where consteval misses default arguments
  // (clang 14, which builds the fuzzers), the constructor is constexpr and
  // may run with the call.
#if defined(__cpp_consteval)
  consteval
#else
  constexpr
#endif
      FaultSite(std::source_location where = std::source_location::current())  // NOLINT
      : number(faultSiteNumber(where.file_name(), static_cast<int>(where.line()))) {
  }

  int number = 0;
};

}  // namespace orbits
