// links: orbits_outputs
// The physics file beside the CSV file: its figures agree with a direct
// computation, an isolated two-body run keeps its energy and angular
// momentum to the order the single-precision stores allow, and its rows
// stand where the CSV file's do.
#include "frontends/outputs/physics_file.h"

#include "frontends/outputs/csv_export.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core_fixture.h"

namespace orbits {
namespace {

// The file of a run of `bodies` bodies over `steps` steps, a row every `every`.
std::vector<std::vector<double>> physicsRows(int bodies, int steps, int every) {
  const std::string stem =
      (std::filesystem::temp_directory_path() / ("physics_test_" + std::to_string(getpid())))
          .string();
  const std::string path = stem + ".physics.csv";
  std::filesystem::remove(path);
  std::filesystem::remove(stem + ".csv");
  const int fd = ::open((stem + ".csv").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const int physics = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_GE(physics, 0);
  {
    // Written by the CSV file's writer, as in a run.
    auto csv = CsvExport::start(fd, {}, every, physics);
    Simulation sim = testing::preparedRun(bodies);
    csv->runStarting(sim);
    for (int step = 1; step <= steps; ++step) {
      stepRungeKutta(sim);
      csv->afterRunStep(step, sim);
    }
  }
  std::filesystem::remove(stem + ".csv");
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line,
            "step,seconds,days,kineticJ,potentialJ,energyJ,energyChange,momentumX,momentumY,"
            "angularMomentum,centreX,centreY");
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(std::strtod(field.c_str(), nullptr));
    EXPECT_EQ(row.size(), 12u) << line;
    rows.push_back(row);
  }
  std::filesystem::remove(path);
  return rows;
}

// At the start of the nine planets' run, the figures are those of the
// catalogue's bodies worked out again in long double, term by term.
TEST(PhysicsFile, TheStartIsTheCataloguesSystem) {
  const Simulation sim = testing::preparedRun(10);
  const SystemPhysics p = systemPhysics(physicsBodies(sim), bodyMotion(sim).data());
  long double kinetic = 0, potential = 0, py = 0, angular = 0, mass = 0, centre = 0;
  const auto& s = sim.state;
  for (int i = 1; i <= 10; ++i) {
    const long double m = sim.bodies.massKg[i];
    const long double x = s[i], y = s[kMaxBodies + i];
    const long double vx = s[2 * kMaxBodies + i], vy = s[3 * kMaxBodies + i];
    kinetic += m * (vx * vx + vy * vy) / 2;
    py += m * vy;
    angular += m * (x * vy - y * vx);
    mass += m;
    centre += m * x;
    for (int j = 1; j < i; ++j) {
      const long double dx = x - s[j], dy = y - s[kMaxBodies + j];
      potential -= static_cast<long double>(sim.gravConst) * m * sim.bodies.massKg[j] /
                   std::sqrt(dx * dx + dy * dy);
    }
  }
  const auto near = [](double got, long double want) {
    return std::fabs(got - static_cast<double>(want)) <=
           1e-12 * std::fabs(static_cast<double>(want));
  };
  EXPECT_GT(kinetic, 0);
  EXPECT_LT(potential, 0);
  EXPECT_TRUE(near(p.kinetic, kinetic)) << p.kinetic;
  EXPECT_TRUE(near(p.potential, potential)) << p.potential;
  EXPECT_TRUE(near(p.energy, kinetic + potential)) << p.energy;
  EXPECT_TRUE(near(p.momentumY, py)) << p.momentumY;
  EXPECT_TRUE(near(p.angularMomentum, angular)) << p.angularMomentum;
  EXPECT_TRUE(near(p.centreX, centre / mass)) << p.centreX;
  // The bodies start on the x axis, moving along y.
  EXPECT_EQ(p.momentumX, 0);
  EXPECT_EQ(p.centreY, 0);
}

// The Sun and Mercury alone: the energy and the angular momentum of an
// isolated pair keep still but for the integration's error.  The RK4 step
// itself (2 days of an 88-day orbit) errs by about (2/88)^4, 3e-7, an
// orbit; the single-precision stores of every state value each step (a
// relative 6e-8 apiece, rounded alike step after step) make the energy
// drift steadily, by about 8e-7 a step: 1.5e-3 after 2 000 steps (45
// orbits), the angular momentum by a third of that.  The bound, 5e-3, is
// above that drift and far below the change of order 1 that a wrong sign
// or a missing term in a figure gives at once.
TEST(PhysicsFile, ATwoBodyRunKeepsItsEnergyAndAngularMomentum) {
  const auto rows = physicsRows(2, 2000, 10);
  ASSERT_EQ(rows.size(), 201u);
  const double angular0 = rows.front()[9];
  for (const auto& row : rows) {
    EXPECT_EQ(static_cast<long long>(row[0]) % 10, 0);  // the CSV's rows: 0, 10, 20 ...
    EXPECT_LT(std::fabs(row[6]), 5e-3) << "step " << row[0];
    EXPECT_LT(std::fabs(row[9] / angular0 - 1), 5e-3) << "step " << row[0];
    EXPECT_EQ(row[6], (row[5] - rows.front()[5]) / std::fabs(rows.front()[5]));
  }
  EXPECT_EQ(rows.back()[0], 2000);
}

TEST(PhysicsFile, ItsPathStandsBesideTheCsvFile) {
  EXPECT_EQ(physicsFilePath("run.csv"), "run.physics.csv");
  EXPECT_EQ(physicsFilePath("out/run"), "out/run.physics.csv");
}

}  // namespace
}  // namespace orbits
