// links: orbits_run
// The help's figures of the run are the physics file's: at the step the
// run has reached, the same numbers as the file's row of that step.
#include "frontends/run/physics_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "frontends/outputs/csv_export.h"

namespace orbits {
namespace {

TEST(PhysicsWatch, TheFiguresOfTheStepReachedAreThePhysicsFilesRow) {
  const std::string stem =
      (std::filesystem::temp_directory_path() / ("physics_watch_" + std::to_string(getpid())))
          .string();
  std::filesystem::remove(stem + ".csv");
  std::filesystem::remove(stem + ".physics.csv");
  const int fd = ::open((stem + ".csv").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const int physicsFd = ::open((stem + ".physics.csv").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_GE(physicsFd, 0);
  PhysicsWatch watch;
  EXPECT_FALSE(watch.figures().has_value());  // no run yet
  constexpr int kSteps = 250;
  std::optional<RunFigures> atStart;
  {
    auto csv = CsvExport::start(fd, {}, kSteps, physicsFd);
    Simulation sim = testing::preparedRun(10);
    csv->runStarting(sim);
    watch.runStarting(sim);
    atStart = watch.figures();
    for (int step = 1; step <= kSteps; ++step) {
      stepRungeKutta(sim);
      csv->afterRunStep(step, sim);
      watch.afterRunStep(step, sim);
    }
  }
  std::filesystem::remove(stem + ".csv");
  std::ifstream in(stem + ".physics.csv");
  std::vector<std::vector<double>> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(std::strtod(field.c_str(), nullptr));
    rows.push_back(row);
  }
  std::filesystem::remove(stem + ".physics.csv");
  ASSERT_EQ(rows.size(), 2u);  // steps 0 and kSteps
  const std::optional<RunFigures> figures = watch.figures();
  ASSERT_TRUE(figures && atStart);
  for (std::size_t i = 0; i < 2; ++i) {
    const RunFigures& f = i == 0 ? *atStart : *figures;
    const std::vector<double>& row = rows[i];
    EXPECT_EQ(f.step, static_cast<std::int64_t>(row[0]));
    // The file's numbers are the shortest text that reads back the same.
    const double expected[] = {row[5], row[6], row[7], row[8], row[9], row[10], row[11]};
    const double got[] = {f.energy,          f.energyChange, f.momentumX, f.momentumY,
                          f.angularMomentum, f.centreX,      f.centreY};
    for (std::size_t k = 0; k < std::size(got); ++k) EXPECT_EQ(got[k], expected[k]) << k;
  }
  EXPECT_EQ(atStart->energyChange, 0);
  EXPECT_NE(figures->energyChange, 0);  // the run has moved on
}

}  // namespace
}  // namespace orbits
