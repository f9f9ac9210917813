#include "frontends/common/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/entry.h"

namespace orbits {
namespace {

// Reports an output failure after a chosen step, as the CSV writer would;
// should the program run on, a space bar ends it 1000 steps later.
struct FailingOutput : RunMonitor {
  FailingOutput(Session& s, KeyQueue& k, long step, bool q) : session(s), keys(k), failAt(step), quiet(q) {}
  void afterRunStep(long step, const Simulation&) override {
    lastStep = step;
    if (step == failAt) session.outputFailed("the CSV file x.csv", "No space left on device", quiet);
    if (step == failAt + 1000) keys.pushKey(" ");
  }
  Session& session;
  KeyQueue& keys;
  long failAt;
  bool quiet;
  long lastStep = 0;
};

TEST(SessionTest, AFailedOutputEndsTheProgramAtTheNextKeyPoll) {
  struct Case {
    const char* what;
    bool quiet;
    const char* message;
  } cases[] = {
      {"reported", false, "orbits: cannot write the CSV file x.csv: No space left on device\n"},
      {"quiet", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    std::string error;
    ASSERT_TRUE(session.open(Options{}, error)) << error;
    KeyQueue keys;
    for (const char* key : {"3", "\r", "0", "\r", "0", "\r"}) keys.pushKey(key);
    Machine machine;
    machine.keyboard = &keys;
    FailingOutput output(session, keys, 10, c.quiet);
    session.attach(machine, &output);
    const ProgramOutcome outcome = runProgram(machine, session.monitor());
    EXPECT_EQ(outcome.reason, EndReason::kStopRequest);
    EXPECT_EQ(output.lastStep, 10);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(session.end(outcome), kExitOutputFailed);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
  }
}

TEST(SessionTest, AFailedOutputOutranksARunTimeError) {
  ProgramOutcome fault;
  fault.reason = EndReason::kRunTimeError;
  Session clean;
  EXPECT_EQ(clean.end(fault), 1);
  Session failed;
  failed.outputFailed("the transcript to standard output", "Broken pipe", true);
  EXPECT_EQ(failed.end(fault), kExitOutputFailed);
  EXPECT_EQ(failed.end(ProgramOutcome{}), kExitOutputFailed);
}

// Every front-end opens the CSV file and its bodies file here: a bodies file
// that is the CSV file under another name is refused even with --force, and
// the file that stood is kept.
TEST(SessionTest, ABodiesFileThatIsTheCsvFileIsRefused) {
  std::string dir = (std::filesystem::temp_directory_path() / "session_test_XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string csv = dir + "/q.csv";
  std::ofstream(csv) << "kept\n";
  ASSERT_EQ(symlink("q.csv", (dir + "/q.bodies.csv").c_str()), 0);
  Options options;
  options.csv = csv;
  options.force = true;
  Session session;
  std::string error;
  EXPECT_FALSE(session.open(options, error));
  EXPECT_NE(error.find("name one file"), std::string::npos) << error;
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "kept");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orbits
