#include "frontends/launch/launch.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/math_path.h"
#include "frontends/headless/headless.h"
#include "frontends/launch/command_line.h"
#include "frontends/launch/frontend_choice.h"
#include "frontends/platform/arguments.h"
#include "frontends/platform/standard_streams.h"
#ifdef ORBITS_HAVE_TERMINAL
#include "frontends/terminal/terminal.h"
#endif
#ifdef ORBITS_HAVE_WINDOW
#include "frontends/window/window.h"
#endif

namespace orbits {
namespace {

#ifdef ORBITS_HAVE_WINDOW
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif

int runHeadlessChecked(const Options& options) {
  // Not the empty script of /dev/null, which now stands in for it.
  if (options.script.empty() && standardDescriptorWasClosed(kStandardInput)) {
    std::fprintf(stderr,
                 "orbits: standard input is closed: give the keys there or with --script FILE\n");
    return 2;
  }
  return runHeadless(options);
}

#ifdef ORBITS_HAVE_WINDOW
// The window was the automatic choice and could not open: the program goes
// on without it.
int runWithoutWindow(const Options& options) {
#ifdef ORBITS_HAVE_TERMINAL
  Surroundings surroundings = lookAround(true);
  surroundings.displayAvailable = false;
  if (chooseFrontend(surroundings) == FrontendKind::kTerminal) {
    std::fprintf(stderr, "orbits: no display for the window; using the terminal\n");
    return runTerminal(options);
  }
#endif
  std::fprintf(stderr, "orbits: no display for the window; running headless\n");
  return runHeadless(options);
}
#endif

}  // namespace

int launch(int argc, char** argv, bool windowFirst) {
  if (!fillStandardDescriptors()) return 2;
  // The arguments in UTF-8, as the program reads every text.
  std::vector<std::string> arguments = programArguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const auto options = parseOptions(static_cast<int>(arguments.size()), pointers.data());
  if (!options) return 2;
  setMathPath(options->math);
  if (options->help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::fputs(versionText().c_str(), stdout);
    return 0;
  }
  const FrontendKind frontend = options->frontend ? *options->frontend
                                : windowFirst && kWindowBuilt
                                    ? FrontendKind::kWindow
                                    : chooseFrontend(lookAround(kWindowBuilt));
  if (frontend == FrontendKind::kHeadless) return runHeadlessChecked(*options);
#ifdef ORBITS_HAVE_TERMINAL
  if (frontend == FrontendKind::kTerminal) return runTerminal(*options);
#endif
#ifdef ORBITS_HAVE_WINDOW
  if (frontend == FrontendKind::kWindow) {
    if (const auto status = runWindow(*options)) return *status;
    return runWithoutWindow(*options);
  }
#endif
  std::fprintf(stderr, "orbits: the %s front-end is not available in this build\n",
               frontendName(frontend));
  return 2;
}

}  // namespace orbits
