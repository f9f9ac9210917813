#include <unistd.h>

#include <cstdio>

#include "core/math_path.h"
#include "frontends/common/frontend.h"
#include "frontends/common/standard_streams.h"

int main(int argc, char** argv) {
  using namespace orbits;
  if (!fillStandardDescriptors()) return 2;
  const auto options = parseOptions(argc, argv);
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
#ifdef ORBITS_HAVE_WINDOW
  constexpr bool kWindowBuilt = true;
#else
  constexpr bool kWindowBuilt = false;
#endif
  const FrontendKind frontend =
      options->frontend ? *options->frontend : chooseFrontend(lookAround(kWindowBuilt));
  if (frontend == FrontendKind::kHeadless) {
    // Not the empty script of /dev/null, which now stands in for it.
    if (options->script.empty() && standardDescriptorWasClosed(STDIN_FILENO)) {
      std::fprintf(stderr,
                   "orbits: standard input is closed: give the keys there or with --script FILE\n");
      return 2;
    }
    return runHeadless(*options);
  }
  if (frontend == FrontendKind::kTerminal) return runTerminal(*options);
#ifdef ORBITS_HAVE_WINDOW
  if (frontend == FrontendKind::kWindow) return runWindow(*options);
#endif
  std::fprintf(stderr, "orbits: the %s front-end is not available in this build\n",
               frontendName(frontend));
  return 2;
}
