#include <cstdio>

#include "core/math_path.h"
#include "frontends/frontend.h"
#include "frontends/standard_streams.h"

int main(int argc, char** argv) {
  using namespace orbits;
  if (!fillStandardDescriptors()) return 2;
  const auto options = parseOptions(argc, argv);
  if (!options) return 2;
  setMathPath(options->math == "exact-reference" ? MathPath::kExactReference : MathPath::kFast);
  if (options->help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
#ifdef ORBITS_HAVE_WINDOW
  constexpr bool kWindowBuilt = true;
#else
  constexpr bool kWindowBuilt = false;
#endif
  const std::string frontend =
      options->frontend.empty() ? chooseFrontend(kWindowBuilt) : options->frontend;
  if (frontend == "headless") return runHeadless(*options);
  if (frontend == "terminal") return runTerminal(*options);
#ifdef ORBITS_HAVE_WINDOW
  if (frontend == "window") return runWindow(*options);
#endif
  std::fprintf(stderr, "orbits: the %s front-end is not available in this build\n", frontend.c_str());
  return 2;
}
