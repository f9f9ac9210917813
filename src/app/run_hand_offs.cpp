#include "app/run_hand_offs.h"

#include "presentation/presentation.h"

namespace orbits {

void connectRunHandOffs(Program& program, RunMonitor* monitor) {
  RunHandOffs& h = program.sim.handOffs;
  Program* p = &program;
  h.printRunSummary = [p, monitor] {
    if (monitor) monitor->runStarting(p->sim);
    printRunSummary(*p);
  };
  h.setUpPlotScreen = [p] { setUpPlotScreen(*p); };
  h.reportTable = [p] { reportTable(*p); };
  h.plotStep = [p] { plotStep(*p); };
  h.handleRunKeys = [p, monitor] {
    if (monitor) monitor->afterRunStep(p->sim.runStep, p->sim);
    handleRunKeys(*p);
  };
}

}  // namespace orbits
