// The run summary before the first step and the table report every
// kReportInterval steps.
#include "machine/cp866.h"
#include "presentation/presentation.h"

namespace orbits {

void printRunSummary(Program& program) {
  Console& console = program.console;
  const Simulation& sim = program.sim;
  const BodyTable& b = sim.bodies;
  for (int i = 1; i <= sim.bodyCount; ++i) {
    console.printText(console.formatNumber("##.", Ext(i), FaultSite{"summary number"}));
    console.printNumber(Ext(b.x[i]), FaultSite{"summary x"});
    console.nextZone();
    console.printNumber(Ext(b.y[i]), FaultSite{"summary y"});
    console.nextZone();
    console.printNumber(Ext(b.vx[i]), FaultSite{"summary vx"});
    console.nextZone();
    console.printNumber(Ext(b.vy[i]), FaultSite{"summary vy"});
    console.printNumber(Ext(b.massKg[i]), FaultSite{"summary mass"});
    console.newLine();
  }
}

void reportTable(Program& program) {
  static const std::string kTime = utf8ToCp866("      ВРЕМЯ =");
  static const std::string kSeconds = utf8ToCp866("СЕКУНД");
  static const std::string kGoing = utf8ToCp866("            ИДЕТ");
  static const std::string kDay = utf8ToCp866("ДЕНЬ");
  static const std::string kHeading =
      utf8ToCp866(" ПЛАНЕТА      КООРДИНАТА X  КООРДИНАТА Y   СКОРОСТЬ X    СКОРОСТЬ Y ");

  Simulation& sim = program.sim;
  if (sim.stepsSinceReport < kReportInterval) return;
  Console& console = program.console;
  const BodyTable& b = sim.bodies;

  console.newLine();
  console.printText(kTime);
  console.printNumber(Ext(sim.stageTime), FaultSite{"time"});
  console.printText(kSeconds);
  console.nextZone();
  console.printText(kGoing);
  console.printNumber(Ext(sim.elapsedDays), FaultSite{"days"});
  console.printText(kDay);
  console.newLine();
  console.printText(kHeading);
  console.newLine();
  for (int i = 1; i <= sim.bodyCount; ++i) {
    console.printText(b.bodyName[i]);
    console.setTemplate("-##########.###", FaultSite{"position template"});
    console.printText(console.formatNumber(Ext(b.shownX[i]), FaultSite{"x"}));
    console.printText(console.formatNumber(Ext(b.shownY[i]), FaultSite{"y"}));
    console.setTemplate("-########.###", FaultSite{"speed template"});
    console.printText(console.formatNumber(Ext(b.shownVx[i]), FaultSite{"vx"}));
    console.printText(console.formatNumber(Ext(b.shownVy[i]), FaultSite{"vy"}));
    console.newLine();
  }
  sim.stepsSinceReport = 0;
}

}  // namespace orbits
