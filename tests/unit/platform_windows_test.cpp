// links: orbits_platform
// The Windows platform: UTF-8 names reach the UTF-16 files, a new file is
// never one that stands, the replace is whole, files are told by what they
// are, and Ctrl+C comes to the handler as SIGINT.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "frontends/platform/files.h"
#include "frontends/platform/semaphore.h"
#include "frontends/platform/signals.h"

namespace orbits {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, its name in UTF-8 for the platform and as a
// path for the checks, which go through the C++ library's UTF-16 names.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("platform_windows_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string utf8(const char* name) const {
    const std::u8string text = (dir_ / fs::path(reinterpret_cast<const char8_t*>(name))).u8string();
    return {text.begin(), text.end()};
  }
  fs::path wide(const char* name) const {
    return dir_ / fs::path(reinterpret_cast<const char8_t*>(name));
  }
  static std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  fs::path dir_;
};

TEST_F(WindowsFiles, CyrillicNamesAreTheFilesWindowsSees) {
  const std::string name = utf8("орбиты.csv");
  const int fd = openNewFile(name);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  EXPECT_TRUE(writeAll(fd, "a\nb\n"));  // no carriage return added
  EXPECT_TRUE(closeFile(fd));
  EXPECT_EQ(contents(wide("орбиты.csv")), "a\nb\n");
  EXPECT_EQ(pathKind(name), PathKind::kRegular);

  EXPECT_EQ(openNewFile(name), -1);
  EXPECT_EQ(errno, EEXIST);
  const int reader = openForReading(name);
  ASSERT_GE(reader, 0);
  std::string read;
  EXPECT_TRUE(readAll(reader, read));
  EXPECT_TRUE(closeFile(reader));
  EXPECT_EQ(read, "a\nb\n");

  const int again = openExistingFile(name);
  ASSERT_GE(again, 0);
  EXPECT_TRUE(truncateFile(again, 2));
  EXPECT_TRUE(closeFile(again));
  EXPECT_EQ(contents(wide("орбиты.csv")), "a\n");

  EXPECT_TRUE(removeFile(name));
  EXPECT_FALSE(fs::exists(wide("орбиты.csv")));
  EXPECT_EQ(pathKind(name), PathKind::kNothing);
  EXPECT_EQ(openExistingFile(name), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(WindowsFiles, WhatStandsAtAPath) {
  fs::create_directory(wide("папка"));
  std::ofstream(wide("файл.png")) << "x";
  EXPECT_EQ(pathKind(utf8("папка")), PathKind::kFolder);
  EXPECT_EQ(pathKind(utf8("файл.png")), PathKind::kRegular);
  EXPECT_EQ(pathKind(utf8("нет.png")), PathKind::kNothing);
  EXPECT_EQ(pathKind(utf8("нет/нет.png")), PathKind::kNothing);
  EXPECT_EQ(pathKind("NUL"), PathKind::kOther);
}

TEST_F(WindowsFiles, TheReplaceIsWholeAndLeavesNothingBeside) {
  const std::string name = utf8("экран.txt");
  std::ofstream(wide("экран.txt")) << "old";
  std::string why;
  EXPECT_TRUE(checkReplaceable(name, why)) << why;
  ASSERT_TRUE(replaceFile(name, "new\n", why)) << why;
  EXPECT_EQ(contents(wide("экран.txt")), "new\n");
  ASSERT_TRUE(replaceFile(utf8("новый.txt"), "made", why)) << why;
  EXPECT_EQ(contents(wide("новый.txt")), "made");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 2);  // no temporary file left

  // A folder is never replaced by a file.
  fs::create_directory(wide("папка"));
  EXPECT_FALSE(checkReplaceable(utf8("папка"), why));
  EXPECT_EQ(why, std::strerror(EISDIR));
  EXPECT_FALSE(replaceFile(utf8("папка"), "x", why));
  EXPECT_TRUE(fs::is_directory(wide("папка")));
  // Nor made in a folder that is not there.
  EXPECT_FALSE(replaceFile(utf8("нет/x.txt"), "x", why));
  EXPECT_EQ(why, std::strerror(ENOENT));
}

TEST_F(WindowsFiles, AFileIsToldByWhatItIsNotByItsName) {
  std::ofstream(wide("один.csv")) << "1";
  std::ofstream(wide("два.csv")) << "2";
  const auto one = identityOfPath(utf8("один.csv"));
  ASSERT_TRUE(one);
  // The other separator names the same file.
  std::string otherSeparators = utf8("один.csv");
  for (char& c : otherSeparators)
    if (c == '\\') c = '/';
  EXPECT_EQ(identityOfPath(otherSeparators), one);
  EXPECT_NE(identityOfPath(utf8("два.csv")), one);
  const int fd = openExistingFile(utf8("один.csv"));
  ASSERT_GE(fd, 0);
  EXPECT_EQ(identityOfDescriptor(fd), one);
  EXPECT_TRUE(closeFile(fd));

  // One still to be made: its folder and its name.
  const auto later = identityOfPath(utf8("потом.csv"));
  const auto folder = identityOfPath(utf8("."));
  ASSERT_TRUE(later && folder);
  EXPECT_EQ(later->name, "потом.csv");
  EXPECT_EQ(later->device, folder->device);
  EXPECT_EQ(later->number, folder->number);
  EXPECT_FALSE(identityOfPath(utf8("нет/потом.csv")));
}

TEST(WindowsSemaphore, CountsItsPostsAndWakesAWaiter) {
  static Semaphore semaphore;
  ASSERT_TRUE(semaphore.ready());
  EXPECT_FALSE(semaphore.tryTake());
  semaphore.post();
  semaphore.post();
  EXPECT_TRUE(semaphore.tryTake());
  EXPECT_TRUE(semaphore.tryTake());
  EXPECT_FALSE(semaphore.tryTake());
  std::atomic<bool> woken{false};
  std::thread waiter([&] {
    semaphore.wait();
    woken = true;
  });
  semaphore.post();
  waiter.join();
  EXPECT_TRUE(woken);
}

std::atomic<int> caught{0};

TEST(WindowsSignals, CtrlCComesAsSigint) {
  ASSERT_TRUE(catchSignal(
      SIGINT, [](int signal) { caught = signal; }, SignalMode::kRestart));
  // To the console the test runs in, or to one of its own where it has none.
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) &&
      !(AllocConsole() && GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)))
    GTEST_SKIP() << "no console to send Ctrl+C in (error " << GetLastError() << ")";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (caught.load() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(caught.load(), SIGINT);
  const auto& ends = endSignals();
  EXPECT_NE(std::find(ends.begin(), ends.end(), SIGINT), ends.end());
  EXPECT_NE(std::find(ends.begin(), ends.end(), SIGBREAK), ends.end());
}

}  // namespace
}  // namespace orbits
