// links: orbits_outputs
// The animation read back with giflib's decoder: each frame holds only the
// rectangle that changed, a screen that did not change lengthens the frame
// before, and the frames drawn one over the other give the screens added.
#include "frontends/outputs/gif_animation.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontends/outputs/gif_plain.h"
#include "frontends/outputs/screen_image.h"
#include "frontends/platform/files.h"

namespace orbits {
namespace {

struct Frame {
  GifRect rect;
  int delay = 0;
  std::vector<std::uint8_t> picture;  // the whole picture after this frame
};

// giflib reads from memory through this.
struct Bytes {
  const std::string& data;
  std::size_t at = 0;
  static int read(GifFileType* gif, GifByteType* out, int length) {
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(length, bytes->data.size() - bytes->at);
    std::copy_n(bytes->data.data() + bytes->at, n, out);
    bytes->at += n;
    return static_cast<int>(n);
  }
};

std::vector<Frame> decode(GifFileType* gif, int error);

std::vector<Frame> decodeBytes(const std::string& data) {
  Bytes bytes{data};
  int error = 0;
  GifFileType* gif = DGifOpen(&bytes, &Bytes::read, &error);
  return decode(gif, error);
}

std::vector<Frame> readGif(const std::string& path) {
  int error = 0;
  return decode(DGifOpenFileName(path.c_str(), &error), error);
}

std::vector<Frame> decode(GifFileType* gif, int error) {
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  std::vector<Frame> frames;
  if (!gif) return frames;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  EXPECT_EQ(gif->SWidth, kFrameWidth);
  EXPECT_EQ(gif->SHeight, kFrameHeight);
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifByteType pixel = image.RasterBits[y * d.Width + x];
        if (pixel != control.TransparentColor)
          picture[static_cast<std::size_t>(d.Top + y) * kFrameWidth + d.Left + x] = pixel;
      }
    frames.push_back({{d.Left, d.Top, d.Width, d.Height}, control.DelayTime, picture});
  }
  DGifCloseFile(gif, &error);
  return frames;
}

std::vector<std::uint8_t> pictureOf(const ScreenModel& screen) {
  std::vector<std::uint8_t> picture;
  renderFrame(screen, picture);
  return picture;
}

TEST(GifAnimation, FramesOfWhatChangedAndStillScreensHeld) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gif_test_" + std::to_string(getpid()) + ".gif"))
          .string();
  std::filesystem::remove(path);
  std::string failure;
  auto text = std::make_unique<ScreenModel>();
  text->mode = kTextMode;
  text->cell(2, 3) = 'A';
  auto plot = std::make_unique<ScreenModel>();
  plot->mode = kGraphicsMode;
  plot->pixel(10, 20) = 13;
  auto moved = std::make_unique<ScreenModel>(*plot);
  moved->pixel(300, 200) = 1;
  moved->pixel(310, 201) = 12;
  {
    const int fd = openNewFile(path);
    ASSERT_GE(fd, 0);
    auto gif = GifAnimation::start(fd, [&](const std::string& why) { failure = why; });
    gif->addFrame(*text);
    gif->addFrame(*plot);
    gif->addFrame(*plot);  // no change: the frame before lasts longer
    gif->finish(*moved);
    gif->addFrame(*text);  // after the end: dropped
    EXPECT_EQ(gif->framesWritten(), 3);
  }
  EXPECT_EQ(failure, "");
  const std::vector<Frame> frames = readGif(path);
  std::filesystem::remove(path);
  ASSERT_EQ(frames.size(), 3u);
  // The text screen: all of it, its 400 rows in the middle.
  EXPECT_EQ(frames[0].rect.width, kFrameWidth);
  EXPECT_EQ(frames[0].rect.height, kFrameHeight);
  EXPECT_EQ(frames[0].delay, kGifFrameDelay);
  EXPECT_EQ(frames[0].picture, pictureOf(*text));
  EXPECT_EQ(frames[1].picture, pictureOf(*plot));
  EXPECT_EQ(frames[1].delay, 2 * kGifFrameDelay);
  // The last: the two points' rectangle only, held.
  EXPECT_EQ(frames[2].rect.left, 300);
  EXPECT_EQ(frames[2].rect.top, 200);
  EXPECT_EQ(frames[2].rect.width, 11);
  EXPECT_EQ(frames[2].rect.height, 2);
  EXPECT_EQ(frames[2].delay, kGifFrameDelay + kGifLastFrameHold);
  EXPECT_EQ(frames[2].picture, pictureOf(*moved));
}

// Frames encoded side by side still stand in the file in their order.
TEST(GifAnimation, ManyFramesInTheirOrder) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gif_many_" + std::to_string(getpid()) + ".gif"))
          .string();
  std::filesystem::remove(path);
  constexpr int kFrames = 60;
  auto screen = std::make_unique<ScreenModel>();
  screen->mode = kGraphicsMode;
  std::vector<std::vector<std::uint8_t>> shown;
  {
    const int fd = openNewFile(path);
    ASSERT_GE(fd, 0);
    auto gif = GifAnimation::start(fd);
    for (int i = 0; i < kFrames; ++i) {
      // A line growing across the picture, and a point that moves.
      screen->pixel(10 * i, 240) = static_cast<std::uint8_t>(1 + i % 15);
      screen->pixel((37 * i) % kFrameWidth, (53 * i) % kFrameHeight) = 12;
      if (i + 1 < kFrames) gif->addFrame(*screen);
      else gif->finish(*screen);
      shown.push_back(pictureOf(*screen));
    }
  }
  const std::vector<Frame> frames = readGif(path);
  std::filesystem::remove(path);
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) EXPECT_TRUE(frames[i].picture == shown[i]) << "frame " << i;
}

// The page's own encoder gives the pictures giflib's does, through the
// table's fresh starts (a noisy frame fills it many times over).
TEST(GifAnimation, ThePlainEncoderGivesGiflibsPictures) {
  std::vector<std::uint8_t> noise(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  std::uint32_t seed = 12345;
  for (std::uint8_t& pixel : noise) {
    seed = seed * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>((seed >> 24) % 17);  // the colours and kGifUnchanged
  }
  const std::vector<std::uint8_t> runs(40 * 30, 7);
  const std::vector<std::uint8_t> one(1, 12);
  struct Piece {
    GifRect rect;
    const std::uint8_t* pixels;
    int delay;
  };
  const Piece pieces[] = {{{0, 0, kFrameWidth, kFrameHeight}, noise.data(), 5},
                          {{100, 50, 40, 30}, runs.data(), 10},
                          {{639, 479, 1, 1}, one.data(), 205}};
  GifEncoder encoder(kFrameWidth, kFrameHeight);
  std::string giflib = encoder.start();
  std::string plain = plainGifStart(kFrameWidth, kFrameHeight);
  for (const Piece& piece : pieces) {
    giflib += encoder.frame(piece.rect, piece.pixels, piece.delay);
    plain += plainGifControl(piece.delay) + plainGifImage(piece.rect, piece.pixels);
  }
  giflib += GifEncoder::kTrailer;
  plain += GifEncoder::kTrailer;
  const std::vector<Frame> expected = decodeBytes(giflib);
  const std::vector<Frame> got = decodeBytes(plain);
  ASSERT_EQ(expected.size(), 3u);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].rect.left, expected[i].rect.left);
    EXPECT_EQ(got[i].rect.top, expected[i].rect.top);
    EXPECT_EQ(got[i].rect.width, expected[i].rect.width);
    EXPECT_EQ(got[i].rect.height, expected[i].rect.height);
    EXPECT_EQ(got[i].delay, expected[i].delay);
    EXPECT_TRUE(got[i].picture == expected[i].picture) << "frame " << i;
  }
}

}  // namespace
}  // namespace orbits
