// links: orbits_run
#include "frontends/run/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/entry.h"

namespace orbits {
namespace {

// Reports an output failure after a chosen step, as the CSV writer would;
// should the program run on, a space bar ends it 1000 steps later.
struct FailingOutput : RunMonitor {
  FailingOutput(Session& s, KeyQueue& k, long step, bool q)
      : session(s), keys(k), failAt(step), quiet(q) {}
  void afterRunStep(long step, const Simulation&) override {
    lastStep = step;
    if (step == failAt)
      session.outputFailed("the CSV file x.csv", "No space left on device", quiet);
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

// Where the fake front-end's output fails, if at all.
enum class FailAt { kNever, kSpaceBar, kProgramEnd };

// A front-end that notes each point of the run it is called at, runs the
// program on the calling thread and feeds it `keys`; it may refuse the
// start, and an output may fail: at --steps, in place of the space bar, or
// as the program ends, as a dump does.
class NotingFrontend : public Frontend, ConsoleObserver {
 public:
  NotingFrontend(const Options& options, bool refuse, const char* keys, FailAt failAt)
      : Frontend(options), refuse_(refuse), failAt_(failAt) {
    for (const char* key = keys; *key != '\0'; ++key) keys_.pushKey(std::string(1, *key));
    keys_.close();
  }
  std::string calls;
  std::string report;  // the outcome's, seen when the program had ended
  long csvLines = -1;  // in the CSV file then

 private:
  void fail(FailAt where) {
    if (where == failAt_) session_.outputFailed("the screen dump s.txt", "No space left on device");
  }
  void lineEnded(const ScreenModel&, int) override {}
  void programEnding(const ScreenModel&) override { fail(FailAt::kProgramEnd); }

  bool prepare(std::string& error) override {
    calls += "prepare ";
    if (refuse_) error = "cannot read the keys";
    return !refuse_;
  }
  void refused() override { calls += "refused "; }
  Machine& machine() override {
    calls += "machine ";
    machine_.keyboard = &keys_;
    machine_.observer = this;
    return machine_;
  }
  void pressSpaceBar() override {
    if (failAt_ == FailAt::kSpaceBar) fail(FailAt::kSpaceBar);
    else keys_.pushKey(" ");
  }
  ProgramOutcome present(const std::function<ProgramOutcome()>& program) override {
    calls += "present ";
    return program();
  }
  void programEnded(const ProgramOutcome& outcome) override {
    calls += "ended ";
    report = outcome.report;
    std::ifstream csv(options_.csv);
    csvLines =
        std::count(std::istreambuf_iterator<char>(csv), std::istreambuf_iterator<char>(), '\n');
  }
  void reportWritten(const ProgramOutcome&) override { calls += "reported "; }
  void exiting() override { calls += "exiting "; }

  bool refuse_;
  FailAt failAt_;
  KeyQueue keys_;
  Machine machine_;
};

// Every front-end runs the program through the same sequence: what goes to
// standard error, in which order, and the exit status.
TEST(SessionTest, TheRunGoesFromTheStartToTheExitStatusInOrder) {
  const std::filesystem::path dir = ::testing::TempDir() + "session_test";
  std::filesystem::create_directories(dir);
  const std::string csv = (dir / "run.csv").string();
  const std::string missing = (dir / "no" / "run.csv").string();
  constexpr const char* kRun = "3\r0\r0\r";                           // a table run of three bodies
  constexpr const char* kFault = "1\r0\r1\r0\r1\r2\r1,0,0,0,0\r0\r";  // Mercury onto the Sun
  constexpr const char* kAll = "prepare machine present ended reported exiting ";
  const std::string failed =
      "orbits: cannot write the screen dump s.txt: No space left on device\n";
  // The report's code in plain words, right after the report.
  const std::string meaning =
      "orbits: Error 11: division by zero: two bodies at one place or on one vertical line, or a "
      "body of mass 0 (values left out of the five-number line count as 0)\n";
  struct Case {
    const char* what;
    bool refuse;
    const std::string* csvFile;
    const char* keys;
    FailAt failAt;
    const char* calls;
    bool reported;      // the run-time error report leads standard error
    std::string after;  // what standard error holds after the report
    int status;
    long csvLines;  // the header, the starting row and a row for each step, when the program ended
  };
  const Case cases[] = {
      {"the front-end refuses", true, &csv, kRun, FailAt::kNever, "prepare ", false,
       "orbits: cannot read the keys\n", kExitRefused, -1},
      {"the CSV file cannot be made", false, &missing, kRun, FailAt::kNever, "prepare refused ",
       false, "orbits: cannot write the CSV file " + missing + ": No such file or directory\n",
       kExitRefused, -1},
      {"--steps ends the run", false, &csv, kRun, FailAt::kNever, kAll, false, "", 0, 7},
      {"a run-time error", false, &csv, kFault, FailAt::kNever, kAll, true, meaning, 1, 2},
      {"an output fails after step 5", false, &csv, kRun, FailAt::kSpaceBar, kAll, false, failed,
       kExitOutputFailed, 7},
      {"a run-time error and a failed output", false, &csv, kFault, FailAt::kProgramEnd, kAll, true,
       meaning + failed, kExitOutputFailed, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(csv);
    std::filesystem::remove(bodiesFilePath(csv));
    std::filesystem::remove(physicsFilePath(csv));
    Options options;
    options.steps = 5;
    options.csv = *c.csvFile;
    NotingFrontend frontend(options, c.refuse, c.keys, c.failAt);
    ::testing::internal::CaptureStderr();
    const int status = frontend.run();
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(frontend.calls, c.calls);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(frontend.report.empty(), !c.reported);
    EXPECT_EQ(error, (c.reported ? frontend.report + "\n" : "") + c.after);
    EXPECT_EQ(frontend.csvLines, c.csvLines);
  }
  std::filesystem::remove_all(dir);
}

// Every front-end opens the CSV file and its bodies file here: a bodies file
// that is the CSV file under another name is refused even with --force, and
// the file that stood is kept.
// A run of tables goes at the pace for tables where the front-end's default
// is the watching pace; --speed, or a plot, keeps the pace as it was.
TEST(SessionTest, ARunOfTablesTakesTheTablePaceUnlessSpeedWasGiven) {
  const struct {
    const char* what;
    std::optional<double> speed;
    double defaultPace;
    float outputMode;
    double pace;  // at the run's start
  } cases[] = {
      {"a table run", {}, kWatchingPace, 0, kTableWatchingPace},
      {"tables on the plot screen", {}, kWatchingPace, 0.5f, kTableWatchingPace},
      {"a plot run", {}, kWatchingPace, 1, kWatchingPace},
      {"--speed 500", kWatchingPace, kWatchingPace, 0, kWatchingPace},
      {"--speed 300", 300, kWatchingPace, 0, 300},
      {"an unlimited front-end", {}, kUnlimitedPace, 0, kUnlimitedPace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.speed = c.speed;
    Session session;
    std::string error;
    ASSERT_TRUE(session.open(options, error, c.defaultPace)) << error;
    Machine machine;
    session.attach(machine);
    Simulation simulation;
    simulation.outputMode = c.outputMode;
    session.monitor()->runStarting(simulation);
    EXPECT_EQ(session.pacer.pace(), c.pace);
  }
}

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
