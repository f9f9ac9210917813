// What the run shows and the keys it obeys: the run summary, the table
// report, the orbit plot with its day counter, the zoom and the run keys.
#pragma once

#include "program/program.h"

namespace orbits {

void printRunSummary(Program& program);
void reportTable(Program& program);
void setUpPlotScreen(Program& program);
void plotStep(Program& program);
void handleRunKeys(Program& program);
void zoomPlot(Program& program, double factor);

}  // namespace orbits
