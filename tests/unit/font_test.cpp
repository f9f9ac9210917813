// links: orbits_canvas
#include "canvas/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace orbits {
namespace {

int inkOf(int code) {
  int ink = 0;
  for (auto row : kFont8x16[code]) ink += __builtin_popcount(row);
  return ink;
}

TEST(FontTest, EveryPrintableCharacterHasAGlyph) {
  // 0x20 and 0xFF (the no-break space) are blank by nature; nothing else is.
  std::vector<int> blank;
  for (int code = 0x20; code <= 0xFF; ++code)
    if (inkOf(code) == 0) blank.push_back(code);
  EXPECT_EQ(blank, (std::vector<int>{0x20, 0xFF}));
}

TEST(FontTest, PictographsHaveGlyphsToo) {
  for (int code : {0x01, 0x10, 0x11, 0x1E, 0x1F, 0x7F}) EXPECT_GT(inkOf(code), 0) << code;
  EXPECT_EQ(inkOf(0x00), 0);
}

TEST(FontTest, GlyphsAreInCodePage866Order) {
  // Glyphs that must differ if the table were in another order.
  const auto same = [](int a, int b) {
    return std::equal(std::begin(kFont8x16[a]), std::end(kFont8x16[a]), kFont8x16[b]);
  };
  EXPECT_TRUE(same('A', 0x80));    // Latin A and Cyrillic А look alike
  EXPECT_TRUE(same('a', 0xA0));    // and а
  EXPECT_FALSE(same(0x84, 0x85));  // Д and Е
  EXPECT_FALSE(same(0x10, 0x11));  // ► and ◄ point opposite ways
  // ► is heavier on the left, ◄ on the right.
  int left = 0, right = 0;
  for (auto row : kFont8x16[0x10])
    left += __builtin_popcount(row & 0xF0), right += __builtin_popcount(row & 0x0F);
  EXPECT_GT(left, right);
  // █ (0xDB) fills its cell, ▀ (0xDF) the upper half only.
  EXPECT_EQ(inkOf(0xDB), 128);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(kFont8x16[0xDF][y], y < 8 ? 0xFF : 0x00) << y;
  // All 256 glyphs are not one repeated picture.
  std::set<std::vector<std::uint8_t>> distinct;
  for (const auto& glyph : kFont8x16) distinct.emplace(std::begin(glyph), std::end(glyph));
  EXPECT_GT(distinct.size(), 200u);
}

TEST(FontTest, CommittedTableIsWhatTheGeneratorMakes) {
#ifdef _WIN32
  GTEST_SKIP() << "the generator is a Python program of the build machine";
#endif
  const std::string font = "/usr/share/consolefonts/FullCyrSlav-TerminusBoldVGA16.psf.gz";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font << " to generate from";
  const std::string source = ORBITS_SOURCE_DIR;
  std::ifstream file(source + "/src/canvas/font.cpp", std::ios::binary);
  const std::string committed{std::istreambuf_iterator<char>(file), {}};
  FILE* pipe = popen(("python3 " + source + "/tools/fontgen.py " + font).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string generated;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) generated.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(generated, committed);
}

}  // namespace
}  // namespace orbits
