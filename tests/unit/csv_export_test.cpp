#include "frontends/common/csv_export.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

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
  std::string error;
  auto csv = CsvExport::open(fifo, true, error, [&](const std::string& why) { reasons.push_back(why); });
  ASSERT_TRUE(csv) << error;
  ::close(reader);
  const Simulation sim = testing::preparedRun(10);
  csv->runStarting(sim);
  for (long step = 1; step <= 200000; ++step) csv->afterRunStep(step, sim);
  csv->finish();
  csv.reset();
  EXPECT_EQ(reasons, std::vector<std::string>{std::strerror(EPIPE)});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orbits
