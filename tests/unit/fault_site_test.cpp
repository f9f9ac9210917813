// links: orbits_app
// The place a run-time error report names: a file number times 1000 plus
// the number of the place in the file, the same wherever the sources lie
// and wherever the place's line moves.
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

// The file and the place a location names, found as a reader of the report
// would: the file by its number, then the place by its number in the file.
const FaultPlace* placeAt(int location, std::string& file) {
  file.clear();
  for (const FaultFile& f : kFaultFiles)
    if (f.number == location / kFaultPlacesPerFile) file = f.path;
  for (const FaultPlace& place : kFaultPlaces)
    if (place.file * kFaultPlacesPerFile + place.number == location) return &place;
  return nullptr;
}

// The statement of the file that names the place, from the end of the one
// before.
std::string statementNaming(const std::string& file, std::string_view name) {
  std::ifstream in(std::string(ORBITS_SOURCE_DIR) + "/src/" + file);
  const std::string mark = "FaultSite{\"" + std::string(name) + "\"}";
  std::string line, statement;
  while (std::getline(in, line)) {
    statement += line;
    if (line.find(mark) != std::string::npos) return statement;
    if (!line.empty() && std::string_view(";{}").find(line.back()) != std::string_view::npos)
      statement.clear();
  }
  return "";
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
// The locations are the ones the reports have always shown.
TEST(FaultSite, TheLocationNamesTheFileAndPlaceOfTheFault) {
  struct Case {
    const char* what;
    std::function<void()> run;
    int code;
    int location;
    const char* file;
    const char* call;  // in the statement that names the place
  };
  const Case cases[] = {
      {"two bodies at one place",
       [] {
         Simulation sim = testing::startedSimulation(2);
         sim.bodies.x[2] = 0;
         prepareRun(sim);
         stepRungeKutta(sim);
       },
       kFaultDivision, 12034, "core/derivatives.cpp", "force = store("},
      {"an increment beyond the single range",
       [] {
         Simulation sim = testing::preparedRun(1);
         sim.state[21] = 3e38f;
         stepRungeKutta(sim);
       },
       kFaultOverflow, 14088, "core/runge_kutta_step.h", "k1[k] = store("},
      {"a planet moved onto the Sun",
       [] {
         testing::DialogueProgram p(3);
         p.sim.state[1] = 0;
         p.sim.state[2] = 0;
         computePreviewDerivatives(p.sim, 4);
       },
       kFaultDivision, 32106, "dialogue/placement_editor.cpp", "previewForce ="},
      {"the plot of the Sun alone",
       [] {
         testing::DialogueProgram p(0);
         p.sim.outputMode = 1;
         connectRunHandOffs(p.program);
         runSimulation(p.sim);
       },
       kFaultInvalid, 22037, "presentation/orbit_plot.cpp", "canvas.setWindow("},
  };
  std::vector<int> locations;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunTimeError error = faultOf(c.run);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.location, c.location);
    std::string file;
    const FaultPlace* place = placeAt(error.location, file);
    EXPECT_EQ(file, c.file) << "location " << error.location;
    ASSERT_NE(place, nullptr) << "location " << error.location;
    const std::string line = statementNaming(file, place->name);
    EXPECT_NE(line.find(c.call), std::string::npos)
        << "location " << error.location << " (" << place->name << "): " << line;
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

// The number comes from the file and the name alone, whatever the line.
static_assert(faultSiteNumber("/work/orbits/src/core/derivatives.cpp", "force") == 12034);
static_assert(faultSiteNumber("src/core/derivatives.cpp", "force") == 12034);
static_assert(faultSiteNumber("core/runge_kutta_step.h", "k1") == 14088);

// The tables' own checks, on small tables with one fault each.
constexpr FaultFile kTwoFiles[] = {{"core/a.cpp", 11}, {"core/b.cpp", 12}};
constexpr FaultPlace kGoodPlaces[] = {{11, 1, "p"}, {11, 999, "q"}, {12, 1, "p"}};
static_assert(faultTablesHold(kTwoFiles, kGoodPlaces));
constexpr FaultPlace kSharedNumber[] = {{11, 5, "p"}, {11, 5, "q"}};
static_assert(!faultTablesHold(kTwoFiles, kSharedNumber));
constexpr FaultPlace kSharedName[] = {{11, 5, "p"}, {11, 6, "p"}};
static_assert(!faultTablesHold(kTwoFiles, kSharedName));
constexpr FaultPlace kNumberTooLarge[] = {{11, 1000, "p"}};
static_assert(!faultTablesHold(kTwoFiles, kNumberTooLarge));
constexpr FaultPlace kNumberZero[] = {{11, 0, "p"}};
static_assert(!faultTablesHold(kTwoFiles, kNumberZero));
constexpr FaultPlace kFileNotListed[] = {{13, 1, "p"}};
static_assert(!faultTablesHold(kTwoFiles, kFileNotListed));
constexpr FaultFile kSharedFileNumber[] = {{"core/a.cpp", 11}, {"core/b.cpp", 11}};
static_assert(!faultTablesHold(kSharedFileNumber, kGoodPlaces));

// A place keeps its number wherever its line moves in its file (the last
// lines here: they stand, for the compiler, in the program's file).
#line 1 "src/core/derivatives.cpp"
static_assert(FaultSite{"force"}.number == 12034);
#line 900 "/home/user/orbits/src/core/derivatives.cpp"
static_assert(FaultSite{"force"}.number == 12034);
static_assert(FaultSite{"dx"}.number == 12029);

}  // namespace
}  // namespace orbits
