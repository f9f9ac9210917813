// links: orbits_platform
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "frontends/platform/files.h"
#include "frontends/platform/semaphore.h"
#include "frontends/platform/signals.h"
#include "frontends/platform/terminal_device.h"

namespace orbits {
namespace {

namespace fs = std::filesystem;

// A write that stops part way (a full pipe that does not wait) tells how
// much went: the CSV file is cut back to its last whole row from that.
TEST(PlatformFiles, WriteAllCountsTheBytesThatWentBeforeItFailed) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  std::string bytes(4 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  std::size_t written = bytes.size() + 1;
  EXPECT_FALSE(writeAll(ends[1], bytes, &written));
  EXPECT_EQ(errno, EAGAIN);
  ASSERT_GT(written, 0u);
  ASSERT_LT(written, bytes.size());
  ::close(ends[1]);
  std::string read;
  ASSERT_TRUE(readAll(ends[0], read));
  ::close(ends[0]);
  EXPECT_EQ(read, bytes.substr(0, written));
}

TEST(PlatformFiles, ANewFileIsNeverOneThatStands) {
  const fs::path dir = fs::temp_directory_path() / ("platform_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "out.csv").string();
  std::ofstream(path) << "old";
  EXPECT_EQ(openForWriting(path, false), -1);
  EXPECT_EQ(errno, EEXIST);
  const int fd = openForWriting(path, true);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(closeFile(fd));
  EXPECT_EQ(fs::file_size(path), 0u);  // emptied
  EXPECT_TRUE(removeFile(path));
  EXPECT_FALSE(fs::exists(path));
  const int made = openForWriting(path, false);
  EXPECT_GE(made, 0);
  EXPECT_TRUE(closeFile(made));
  fs::remove_all(dir);
}

std::atomic<int> caught{0};
void countSignal(int) { caught.fetch_add(1); }

// Whoever started the program ignored the signal (nohup): it stays ignored,
// unless asked for anyway.
TEST(PlatformSignals, AnIgnoredSignalStaysIgnoredUnlessAskedForAnyway) {
  std::signal(SIGUSR2, SIG_IGN);
  EXPECT_FALSE(catchSignal(SIGUSR2, countSignal, SignalMode::kRestart));
  EXPECT_TRUE(signalIgnored(SIGUSR2));
  EXPECT_TRUE(catchSignal(SIGUSR2, countSignal, SignalMode::kRestart, true));
  EXPECT_FALSE(signalIgnored(SIGUSR2));
  caught = 0;
  std::raise(SIGUSR2);
  EXPECT_EQ(caught.load(), 1);
  std::signal(SIGUSR2, SIG_DFL);
}

TEST(PlatformSignals, ACatchOnceGivesTheDefaultActionBack) {
  ASSERT_TRUE(catchSignal(SIGUSR2, countSignal, SignalMode::kOnce));
  caught = 0;
  std::raise(SIGUSR2);
  EXPECT_EQ(caught.load(), 1);
  struct sigaction now {};
  ASSERT_EQ(sigaction(SIGUSR2, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

Semaphore wake;
void postWake(int) { wake.post(); }

// A signal handler's post wakes a waiting thread; a post that nobody waited
// for is taken once.
TEST(PlatformSemaphore, APostFromASignalHandlerWakesAWaiter) {
  ASSERT_TRUE(wake.ready());
  ASSERT_TRUE(catchSignal(SIGUSR1, postWake, SignalMode::kRestart));
  std::promise<void> woken;
  std::future<void> done = woken.get_future();
  std::thread waiter([&] {
    wake.wait();
    woken.set_value();
  });
  std::raise(SIGUSR1);
  const bool wokeInTime = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!wokeInTime) wake.post();  // let the thread go to end the test
  waiter.join();
  EXPECT_TRUE(wokeInTime);
  std::raise(SIGUSR1);
  std::raise(SIGUSR1);
  EXPECT_TRUE(wake.tryTake());
  EXPECT_TRUE(wake.tryTake());
  EXPECT_FALSE(wake.tryTake());
  std::signal(SIGUSR1, SIG_DFL);
}

// Keys come through a descriptor: nothing yet, bytes, the end.
TEST(PlatformTerminalDevice, InputIsWaitedForReadAndItsEndTold) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(waitForInput(ends[0], true, 10));  // nothing written
  ASSERT_EQ(::write(ends[1], "ab", 2), 2);
  EXPECT_FALSE(waitForInput(ends[0], false, 10));  // not watched: only the time
  ASSERT_TRUE(waitForInput(ends[0], true, 10000));
  char buffer[16];
  EXPECT_EQ(readInput(ends[0], buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  ::close(ends[1]);
  ASSERT_TRUE(waitForInput(ends[0], true, 10000));  // the end is there to read
  EXPECT_EQ(readInput(ends[0], buffer, sizeof buffer), -1);
  EXPECT_FALSE(isTerminal(ends[0]));
  ::close(ends[0]);
}

}  // namespace
}  // namespace orbits
