#include "frontends/platform/arguments.h"

#include <windows.h>

#include <shellapi.h>  // after windows.h, whose types it uses

#include "frontends/platform/wide_names.h"

namespace orbits {

std::vector<std::string> programArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(fromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace orbits
