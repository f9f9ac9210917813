// links: orbits_outputs
#include "frontends/outputs/output_files.h"
#include "frontends/platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace orbits {
namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "output_files_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string at(const std::string& name) const { return (dir / name).string(); }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(at(name), std::ios::binary) << text;
  }
  std::string contents(const std::string& name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
      found.insert(entry.path().filename().string());
    return found;
  }

  fs::path dir;
};

TEST_F(OutputFilesTest, TwoNamesOfOneFileAreFound) {
  put("old.csv", "x");
  fs::create_directory(dir / "sub");
  fs::create_symlink(dir / "old.csv", dir / "link");
  fs::create_hard_link(dir / "old.csv", dir / "hard");
  fs::create_directory_symlink(dir / "sub", dir / "subLink");
  const int fd = ::open(at("old.csv").c_str(), O_WRONLY);
  const int other = ::open(at("hard").c_str(), O_WRONLY);
  int pipeEnds[2];
  ASSERT_GE(fd, 0);
  ASSERT_GE(other, 0);
  ASSERT_EQ(pipe(pipeEnds), 0);
  struct Case {
    const char* what;
    NamedOutput a, b;
    bool distinct;
  } cases[] = {
      {"one new path twice", {"a", at("new.csv")}, {"b", at("new.csv")}, false},
      {"a new file by two paths", {"a", at("new.csv")}, {"b", at("sub/../new.csv")}, false},
      {"a new file in a folder and its link", {"a", at("sub/x")}, {"b", at("subLink/x")}, false},
      {"an existing file and its link", {"a", at("old.csv")}, {"b", at("link")}, false},
      {"an existing file and a hard link", {"a", at("hard")}, {"b", at("old.csv")}, false},
      {"a descriptor and its file", {"stdout", "", fd}, {"b", at("link")}, false},
      {"two names in one folder", {"a", at("a.csv")}, {"b", at("b.csv")}, true},
      {"one name in two folders", {"a", at("x")}, {"b", at("sub/x")}, true},
      {"two descriptors on one file", {"stdout", "", fd}, {"stderr", "", other}, true},
      {"a pipe", {"stdout", "", pipeEnds[1]}, {"b", at("old.csv")}, true},
      {"a folder that does not exist", {"a", at("none/x")}, {"b", at("none/x")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(checkDistinctOutputs({c.a, c.b}, error), c.distinct);
    if (!c.distinct) {
      EXPECT_EQ(error, c.a.label + " and " + c.b.label + " name one file");
    }
  }
  for (int open : {fd, other, pipeEnds[0], pipeEnds[1]}) ::close(open);
}

TEST_F(OutputFilesTest, ReplaceableTargetsAreCheckedWithoutTrace) {
  put("old.png", "old");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  fs::create_symlink(dir / "old.png", dir / "link");
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);  // stands for a device node
  struct Case {
    const char* name;
    const char* why;  // nullptr: replaceable
  } cases[] = {
      {"new.png", nullptr},
      {"old.png", nullptr},
      {"link", nullptr},
      {"folder", std::strerror(EISDIR)},
      {"fifo", "not a regular file"},
      {"none/x.png", std::strerror(ENOENT)},
      {"dangling", "a symbolic link that leads nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(checkReplaceable(at(c.name), why), c.why == nullptr);
    if (c.why) {
      EXPECT_EQ(why, c.why);
    }
  }
  EXPECT_EQ(names(), (std::set<std::string>{"old.png", "folder", "dangling", "link", "fifo"}));
  EXPECT_EQ(contents("old.png"), "old");
}

TEST_F(OutputFilesTest, ReplacingKeepsPermissionsAndLinks) {
  put("old.png", "old");
  ASSERT_EQ(chmod(at("old.png").c_str(), 0640), 0);
  fs::create_symlink("old.png", dir / "link");
  std::string why;
  ASSERT_TRUE(replaceFile(at("new.txt"), "new\n", why)) << why;
  EXPECT_EQ(contents("new.txt"), "new\n");
  ASSERT_TRUE(replaceFile(at("link"), "through the link", why)) << why;
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(contents("old.png"), "through the link");
  struct stat st {};
  ASSERT_EQ(::stat(at("old.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names(), (std::set<std::string>{"old.png", "link", "new.txt"}));
}

TEST_F(OutputFilesTest, ARefusedTargetIsLeftAlone) {
  fs::create_directory(dir / "folder");
  put("folder/inside", "kept");
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
  std::string why;
  EXPECT_FALSE(replaceFile(at("folder"), "new", why));
  EXPECT_EQ(why, std::strerror(EISDIR));
  EXPECT_FALSE(replaceFile(at("fifo"), "new", why));
  EXPECT_EQ(why, "not a regular file");
  EXPECT_EQ(contents("folder/inside"), "kept");
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_EQ(names(), (std::set<std::string>{"folder", "fifo"}));
}

}  // namespace
}  // namespace orbits
