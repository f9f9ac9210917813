// links: orbits_platform
// The end signals: the first one noted while held, a second one (a repeated
// broken pipe aside) or one while nothing is held ends the process by it,
// the core-dumping ones end it after the front-end's clean-up.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "frontends/platform/end_signals.h"

namespace orbits {
namespace {

// Each case runs in a child that starts the test program afresh; under an
// emulator (a cross build) the program cannot be started again, so the child
// is forked only.
#if defined(ORBITS_TESTS_EMULATED)
constexpr const char* kDeathTestStyle = "fast";
#else
constexpr const char* kDeathTestStyle = "threadsafe";
#endif

struct EndCase {
  const char* name;
  bool hold;
  std::vector<int> signals;  // raised one after another
  int diesBy;                // 0: lives on
  int noted;                 // when it lives on
};

void writeCleanedUp() noexcept {
  constexpr char kText[] = "cleaned up\n";
  [[maybe_unused]] const auto written = write(STDERR_FILENO, kText, sizeof kText - 1);
}

TEST(EndSignals, NotesTheFirstAndDiesByASecond) {
  GTEST_FLAG_SET(death_test_style, kDeathTestStyle);
  const int realTime = SIGRTMIN + 2;
  const EndCase cases[] = {
      {"held: the first is noted", true, {SIGTERM}, 0, SIGTERM},
      {"held: a real-time signal is noted", true, {realTime}, 0, realTime},
      {"held: a second one ends the process at once", true, {SIGINT, SIGTERM}, SIGTERM, 0},
      {"held: repeated broken pipes are one request",
       true,
       {SIGPIPE, SIGPIPE, SIGPIPE},
       0,
       SIGPIPE},
      {"held: a broken pipe after another signal is none", true, {SIGHUP, SIGPIPE}, 0, SIGHUP},
      {"held: another signal after a broken pipe ends at once",
       true,
       {SIGPIPE, SIGUSR1},
       SIGUSR1,
       0},
      {"not held: at once", false, {SIGUSR2}, SIGUSR2, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto raiseAll = [&] {
      installEndSignals({});
      holdEndSignals(c.hold);
      for (const int signal : c.signals) std::raise(signal);
      _exit(notedEndSignal() == c.noted ? 0 : 1);
    };
    if (c.diesBy != 0) EXPECT_EXIT(raiseAll(), testing::KilledBySignal(c.diesBy), "");
    else EXPECT_EXIT(raiseAll(), testing::ExitedWithCode(0), "");
  }
}

TEST(EndSignals, CleansUpBeforeDying) {
  GTEST_FLAG_SET(death_test_style, kDeathTestStyle);
  const std::pair<int, bool> cases[] = {{SIGSEGV, true}, {SIGQUIT, true}, {SIGTERM, false}};
  for (const auto& c : cases) {
    const int signal = c.first;
    const bool core = c.second;  // ends at once; else noted first
    SCOPED_TRACE(signal);
    const auto dieOnce = [&] {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);  // no core file from the test
      installEndSignals({.beforeDying = writeCleanedUp, .noted = nullptr, .coreSignals = true});
      holdEndSignals(true);
      if (!core) std::raise(signal);
      std::raise(signal);
      _exit(0);
    };
    EXPECT_EXIT(dieOnce(), testing::KilledBySignal(signal), "cleaned up");
  }
}

}  // namespace
}  // namespace orbits
