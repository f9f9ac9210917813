// links: orbits_app
// The place a run-time error report names: a file number times 1000 plus
// the line, the same wherever the sources lie.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/run_hand_offs.h"
#include "core/runge_kutta.h"
#include "core_fixture.h"
#include "dialogue/placement_editor.h"
#include "dialogue_fixture.h"
#include "machine/fault_site.h"

namespace orbits {
namespace {

// The file and the source line a location names, found as a reader of the
// report would: the file by its number, then the line in it.
std::string sourceLineAt(int location, std::string& file) {
  file.clear();
  for (const FaultFile& f : kFaultFiles)
    if (f.number == location / kFaultLinesPerFile) file = f.path;
  if (file.empty()) return "";
  std::ifstream in(std::string(ORBITS_SOURCE_DIR) + "/src/" + file);
  std::string line;
  for (int n = 0; n < location % kFaultLinesPerFile && std::getline(in, line); ++n) {
  }
  return line;
}

RunTimeError faultOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const RunTimeError& error) {
    return error;
  }
  ADD_FAILURE() << "no fault";
  return {};
}

// Faults found in four files, each through the operation the program calls.
TEST(FaultSite, TheLocationNamesTheFileAndLineOfTheFault) {
  struct Case {
    const char* what;
    std::function<void()> run;
    int code;
    const char* file;
    const char* call;  // on the faulting line
  };
  const Case cases[] = {
      {"two bodies at one place",
       [] {
         Simulation sim = testing::startedSimulation(2);
         sim.bodies.x[2] = 0;
         prepareRun(sim);
         stepRungeKutta(sim);
       },
       kFaultDivision, "core/derivatives.cpp", "force = store("},
      {"an increment beyond the single range",
       [] {
         Simulation sim = testing::preparedRun(1);
         sim.state[21] = 3e38f;
         stepRungeKutta(sim);
       },
       kFaultOverflow, "core/runge_kutta_step.h", "k1[k] = store("},
      {"a planet moved onto the Sun",
       [] {
         testing::DialogueProgram p(3);
         p.sim.state[1] = 0;
         p.sim.state[2] = 0;
         computePreviewDerivatives(p.sim, 4);
       },
       kFaultDivision, "dialogue/placement_editor.cpp", "previewForce = toSingle("},
      {"the plot of the Sun alone",
       [] {
         testing::DialogueProgram p(0);
         p.sim.outputMode = 1;
         connectRunHandOffs(p.program);
         runSimulation(p.sim);
       },
       kFaultInvalid, "presentation/orbit_plot.cpp", "canvas.setWindow("},
  };
  std::vector<int> locations;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunTimeError error = faultOf(c.run);
    EXPECT_EQ(error.code, c.code);
    std::string file;
    const std::string line = sourceLineAt(error.location, file);
    EXPECT_EQ(file, c.file) << "location " << error.location;
    EXPECT_NE(line.find(c.call), std::string::npos)
        << "location " << error.location << ": " << line;
    for (int other : locations) EXPECT_NE(error.location, other);
    locations.push_back(error.location);
  }
}

TEST(FaultSite, TheFileNumberDoesNotDependOnWhereTheSourcesLie) {
  const struct {
    const char* path;
    int number;
  } cases[] = {
      {"/work/orbits/src/core/derivatives.cpp", 12},
      {"/home/user/src/orbits/src/core/derivatives.cpp", 12},
      {"src/core/derivatives.cpp", 12},
      {"core/derivatives.cpp", 12},
      {"/work/orbits/src/presentation/orbit_plot.cpp", 22},
      {"/home/user/src/orbits/tests/unit/numeric_test.cpp", 0},
      {"/work/orbits/src/frontends/headless/headless.cpp", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(faultFileNumber(c.path), c.number) << c.path;
}

}  // namespace
}  // namespace orbits
