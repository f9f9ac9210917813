// The bytes of an animated GIF in the screen's 16 colours, piece by piece:
// the file's start, then one frame at a time, then its trailer, so that
// whoever writes them can keep the file whole after every frame.  Encoded
// with giflib (the web build, which has none: outputs/gif_plain.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orbits {

// Where a frame lies on the picture, in pixels.
struct GifRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The colour index a frame leaves the picture as it was under.
inline constexpr std::uint8_t kGifUnchanged = 16;

class GifEncoder {
 public:
  // A `width` x `height` picture that plays in a loop.
  GifEncoder(int width, int height);
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // The file's start: the header, the colour table and the loop.
  std::string start();
  // One frame: `pixels` (row-major, `rect.width` a row; colours 0..15, or
  // kGifUnchanged) drawn over the picture at `rect` and shown for
  // `delayCentiseconds`: its control() and its image().  Encoders of one
  // picture may encode its images side by side, one to a thread.
  std::string frame(const GifRect& rect, const std::uint8_t* pixels, int delayCentiseconds) {
    return control(delayCentiseconds) + image(rect, pixels);
  }
  // The frame's graphic control: its delay, drawn over the frame before,
  // kGifUnchanged transparent.
  static std::string control(int delayCentiseconds);
  // The frame's image: its place and its compressed pixels.
  std::string image(const GifRect& rect, const std::uint8_t* pixels);
  // The file's last byte.
  static constexpr char kTrailer = ';';

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orbits
