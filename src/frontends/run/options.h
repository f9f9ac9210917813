// What the command line asks of a run, as every front-end reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/math_path.h"
#include "frontends/outputs/palettes.h"
#include "frontends/run/counts.h"

namespace orbits {

enum class FrontendKind { kWindow, kTerminal, kHeadless };
// The front-end's name as --frontend takes it: "window", "terminal" or
// "headless".
const char* frontendName(FrontendKind kind);
// The kind a name stands for; nothing for any other text.
std::optional<FrontendKind> frontendByName(std::string_view name);

struct Options {
  std::optional<FrontendKind> frontend;  // none: chosen from the surroundings
  std::string script;                    // keys from this file (headless: instead of stdin)
  std::string record;                    // the session's keys written to this file as a script
  Count steps = -1;                      // end at the run-key poll after step N
  std::string screenDump;                // the text grid at the end
  std::string canvasDump;                // the canvas as PNG at the end
  int scale = 0;                         // window: pixel scale factor, 0 for automatic
  bool scaleFit = false;                 // window: --scale fit, any factor that fills the height
  MathPath math = MathPath::kFast;
  // At most this many steps a second, 0 for unlimited; none given: the
  // front-end's own pace (see Frontend::defaultPace).
  std::optional<double> speed;
  std::string csv;           // write rows of the run to this file
  Count csvEvery = 1;        // a CSV row at step 0 and every N-th step
  std::string animate;       // an animated GIF of the screen
  Count animateEvery = 100;  // --animate: a frame of the run every N steps
  bool force = false;        // the outputs and --record may overwrite files
  // The colours the front-end shows; the dumps keep the screen's own.
  PaletteChoice palette = PaletteChoice::kFaithful;
  bool help = false;
  bool version = false;
};

}  // namespace orbits
