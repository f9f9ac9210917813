// links: orbits_outputs
#include "frontends/outputs/csv_export.h"
#include "frontends/outputs/bodies_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core_fixture.h"

namespace orbits {
namespace {

// A CSV file whose reader goes away: the writer reports the reason once,
// drops the rows after it, and the run is never held up by them.
TEST(CsvExportTest, AFailedWriteIsReportedOnceAndTheRowsAfterItAreDropped) {
  std::signal(SIGPIPE, SIG_IGN);
  std::string dir = (std::filesystem::temp_directory_path() / "csv_export_test_XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string fifo = dir + "/rows";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::vector<std::string> reasons;
  const int writer = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  auto csv = CsvExport::start(writer, [&](const std::string& why) { reasons.push_back(why); });
  ::close(reader);
  const Simulation sim = testing::preparedRun(10);
  csv->runStarting(sim);
  for (long step = 1; step <= 200000; ++step) csv->afterRunStep(step, sim);
  csv->finish();
  csv.reset();
  EXPECT_EQ(reasons, std::vector<std::string>{std::strerror(EPIPE)});
  std::filesystem::remove_all(dir);
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows at the start and at every third step, whatever the steps between.
TEST(CsvExportTest, RowsAreWrittenAtStepZeroAndEveryNthStep) {
  const std::string path = (std::filesystem::temp_directory_path() / "csv_every_test.csv").string();
  std::filesystem::remove(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  auto csv = CsvExport::start(fd, {}, 3);
  Simulation sim = testing::preparedRun(2);
  csv->runStarting(sim);
  for (long step = 1; step <= 10; ++step) {
    stepRungeKutta(sim);
    csv->afterRunStep(step, sim);
  }
  csv.reset();
  std::istringstream lines(readWhole(path));
  std::string line;
  std::vector<std::string> steps;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("step,seconds,days,x_1,", 0), 0u) << line;
  while (std::getline(lines, line)) steps.push_back(line.substr(0, line.find(',')));
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "3", "6", "9"}));
  std::filesystem::remove(path);
}

TEST(CsvExportTest, TheBodiesFileIsNamedAfterTheCsvFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"run.csv", "run.bodies.csv"},
      {"out/run.csv", "out/run.bodies.csv"},
      {"run", "run.bodies.csv"},
      {"run.CSV", "run.CSV.bodies.csv"},
      {"run.csv.txt", "run.csv.txt.bodies.csv"},
      {".csv", ".bodies.csv"},
  };
  for (const auto& [csv, bodies] : cases) EXPECT_EQ(bodiesFilePath(csv), bodies) << csv;
}

// The names without their filling blanks, and each mass as the shortest
// text that reads back as the same single: a mass the editor left with many
// digits keeps them all, no more.
TEST(CsvExportTest, TheBodiesFileHoldsShownNamesAndShortestMasses) {
  Simulation sim = testing::startedSimulation(3);
  sim.bodies.massKg[2] = 1.0f / 3.0f * 1e23f;
  std::istringstream lines(BodiesFile::text(sim));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "number,name,englishName,massKg,colour");
  const char* names[] = {"СОЛНЦЕ", "МЕРКУРИЙ", "ВЕНЕРА"};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(std::getline(lines, line));
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 5u) << line;
    EXPECT_EQ(fields[1], names[i - 1]);
    const std::string& mass = fields[3];
    EXPECT_EQ(std::strtof(mass.c_str(), nullptr), sim.bodies.massKg[i]) << mass;
    // One significant digit fewer no longer reads back.
    const std::size_t digits =
        mass.find_first_of("e") - (mass.find('.') == std::string::npos ? 0 : 1);
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits) - 2,
                  sim.bodies.massKg[i]);
    if (digits > 1) {
      EXPECT_NE(std::strtof(shorter, nullptr), sim.bodies.massKg[i]) << mass << " " << shorter;
    }
  }
  EXPECT_FALSE(std::getline(lines, line)) << "a row for a body not in the run: " << line;
}

}  // namespace
}  // namespace orbits
