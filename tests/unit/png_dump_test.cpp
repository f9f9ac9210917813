// links: orbits_outputs
#include "frontends/outputs/png_dump.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "canvas/font.h"
#include "canvas/palette.h"
#include "frontends/outputs/png_plain.h"
#include "frontends/outputs/screen_image.h"

namespace orbits {
namespace {

struct ReadBack {
  int width = 0, height = 0;
  bool colourMapped = false;
  unsigned colourMapEntries = 0;
  std::vector<png_byte> rgb;

  Rgb at(int x, int y) const {
    const png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

ReadBack readPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ReadBack out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << image.message;
    return out;
  }
  out.colourMapped = image.format & PNG_FORMAT_FLAG_COLORMAP;
  out.colourMapEntries = image.colormap_entries;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr))
    ADD_FAILURE() << image.message;
  return out;
}

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class PngDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() /
            ("png_dump_test_" + std::to_string(getpid()) + ".png"))
               .string();
  }
  void TearDown() override { std::remove(path.c_str()); }

  std::string path;
  ScreenModel screen;
};

TEST_F(PngDumpTest, GraphicsScreenRoundTripsInThePalette) {
  screen.mode = kGraphicsMode;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x)
      screen.pixel(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3 + x / 16) % 16);
  screen.cell(0, 0) = 'A';  // the grid is not the picture on this screen
  std::string error;
  ASSERT_TRUE(writeScreenPng(path, screen, &error)) << error;
  const ReadBack png = readPng(path);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  EXPECT_TRUE(png.colourMapped);
  EXPECT_EQ(png.colourMapEntries, 16u);
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x)
      ASSERT_TRUE(png.at(x, y) == kPalette[screen.pixel(x, y)]) << x << ", " << y;
}

TEST_F(PngDumpTest, TextScreenIsDrawnInLightGreyWithTheCursorInverted) {
  for (int mode : {kStartupScreen, kTextMode}) {
    SCOPED_TRACE(mode);
    screen.mode = mode;
    screen.pixels.fill(9);  // an earlier picture does not show on the text screen
    screen.cell(0, 0) = 'A';
    screen.cell(0, 1) = 0x84;    // Д
    screen.cell(24, 79) = 0xDB;  // █ in the last cell
    screen.cursorRow = 2;
    screen.cursorColumn = 5;
    screen.cursorVisible = mode == kTextMode;
    std::string error;
    ASSERT_TRUE(writeScreenPng(path, screen, &error)) << error;
    const ReadBack png = readPng(path);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 400);
    const Rgb grey = kPalette[7], black = kPalette[0];
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) {
        const int row = y / 16, column = x / 8;
        const bool ink = kFont8x16[screen.cell(row, column)][y % 16] & (0x80 >> (x % 8));
        const bool cursor = screen.cursorVisible && row == 2 && column == 5;
        ASSERT_TRUE(png.at(x, y) == ((ink != cursor) ? grey : black)) << x << ", " << y;
      }
    EXPECT_TRUE(png.at(639, 399) == grey);
    EXPECT_TRUE(png.at(5 * 8, 2 * 16) == (screen.cursorVisible ? grey : black));
  }
}

// The encoder of the builds without libpng: libpng reads back its pixels,
// for an odd width (half a byte at each row's end) and for a picture that
// takes several stored blocks.
TEST_F(PngDumpTest, PlainEncoderGivesThePixelsLibpngReads) {
  for (const auto& [width, height] : {std::pair{5, 3}, std::pair{640, 480}}) {
    SCOPED_TRACE(width);
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + x / 16) % 16));
    const std::string bytes = encodePalettePng(image);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const ReadBack png = readPng(path);
    ASSERT_EQ(png.width, width);
    ASSERT_EQ(png.height, height);
    EXPECT_TRUE(png.colourMapped);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_TRUE(png.at(x, y) == kPalette[image.pixels[y * width + x]]) << x << ", " << y;
  }
}

TEST_F(PngDumpTest, UnwritableFileIsReported) {
  const std::string missing = path + ".no-such-folder/x.png";
  std::string error;
  EXPECT_FALSE(writeScreenPng(missing, screen, &error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  EXPECT_FALSE(writeScreenPng(missing, screen, nullptr));
}

}  // namespace
}  // namespace orbits
