// The web page's program: the page passes the options from its address.
#include "core/math_path.h"
#include "frontends/launch/command_line.h"
#include "frontends/web/web.h"

int main(int argc, char** argv) {
  using namespace orbits;
  const auto options = parseOptions(argc, argv);
  if (!options) {
    webEnded(2);
    return 2;
  }
  setMathPath(options->math);
  return runWeb(*options);
}
