// The orbit plot with its day counter, the zoom and the run keys.
#include <algorithm>
#include <array>
#include <optional>

#include "core/catalogue.h"
#include "machine/cp866.h"
#include "presentation/presentation.h"

namespace orbits {
namespace {

struct HalfSizes {
  float width, height;
};

// The window zoomed by the factor, or nothing when a half size or a scale of
// the new window would not fit a single: zooming on would end the program.
std::optional<HalfSizes> zoomedWindow(const Simulation& sim, double factor) {
  const Ext width = Ext(factor) * Ext(sim.windowHalfWidth);
  const Ext height = Ext(sim.windowHalfHeight) * Ext(factor);
  if (!fitsSingle(width) || !fitsSingle(height)) return std::nullopt;
  const HalfSizes zoomed{toSingle(width, FaultSite{"zoomed half sizes"}),
                         toSingle(height, FaultSite{"zoomed half sizes"})};
  if (!windowScalesFit(-zoomed.width, zoomed.height, zoomed.width, -zoomed.height))
    return std::nullopt;
  return zoomed;
}

}  // namespace

void setUpPlotScreen(Program& program) {
  Canvas& canvas = program.canvas;
  const float w = program.sim.windowHalfWidth;
  const float h = program.sim.windowHalfHeight;
  canvas.setScreenMode(kGraphicsMode, FaultSite{"graphics screen"});
  program.console.clearScreen();
  canvas.setWindow(-w, h, w, -h, FaultSite{"window"});
  canvas.drawLine(-w, 0, w, 0, 1, FaultSite{"x axis"});
  canvas.drawLine(0, h, 0, -h, 1, FaultSite{"y axis"});
}

void plotStep(Program& program) {
  static const std::string kDays = utf8ToCp866(" ДЕНЬ");
  static const std::array<std::int16_t, kMaxBodies + 1> kColours = [] {
    std::array<std::int16_t, kMaxBodies + 1> colours{};
    for (int i = 1; i <= kMaxBodies; ++i) colours[i] = plotColour(i);
    return colours;
  }();

  const Simulation& sim = program.sim;
  ScreenBatch batch(program.machine);
  const auto bodies = static_cast<std::size_t>(std::max<int>(sim.bodyCount, 0));
  program.canvas.plotPoints(std::span(sim.bodies.shownX).subspan(1, bodies),
                            std::span(sim.bodies.shownY).subspan(1, bodies),
                            std::span(kColours).subspan(1, bodies), FaultSite{"planet points"});

  Console& console = program.console;
  console.locate(1, 1, FaultSite{"day counter place"});
  console.setTemplate("######&", FaultSite{"day counter template"});
  console.printText(console.formatNumber(Ext(sim.elapsedDays), FaultSite{"day counter"}));
  console.printText(console.formatText(kDays, FaultSite{"days word"}));
  console.newLine();
}

void handleRunKeys(Program& program) {
  Console& console = program.console;
  const std::string key = console.pollKey();
  if (key == ",") {
    zoomPlot(program, 0.8);
  } else if (key == ".") {
    zoomPlot(program, 1.2);
  } else if (key == " ") {
    console.beep();
    console.endProgram();
  }
}

// A zoom that would not fit only beeps: the window and the picture stay.
void zoomPlot(Program& program, double factor) {
  Simulation& sim = program.sim;
  const std::optional<HalfSizes> zoomed = zoomedWindow(sim, factor);
  if (zoomed) {
    sim.windowHalfWidth = zoomed->width;
    sim.windowHalfHeight = zoomed->height;
  }
  program.console.beep();
  if (zoomed) setUpPlotScreen(program);
}

}  // namespace orbits
