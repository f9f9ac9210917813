#include "frontends/outputs/gif_encoder.h"

#ifdef ORBITS_PLAIN_GIF
#include "frontends/outputs/gif_plain.h"

namespace orbits {

struct GifEncoder::State {
  int width, height;
};

GifEncoder::GifEncoder(int width, int height) : state_(std::make_unique<State>()) {
  state_->width = width;
  state_->height = height;
}

GifEncoder::~GifEncoder() = default;

std::string GifEncoder::start() { return plainGifStart(state_->width, state_->height); }

std::string GifEncoder::control(int delayCentiseconds) {
  return plainGifControl(delayCentiseconds);
}

std::string GifEncoder::image(const GifRect& rect, const std::uint8_t* pixels) {
  return plainGifImage(rect, pixels);
}

}  // namespace orbits
#else
#include <gif_lib.h>

#include <vector>

#include "canvas/palette.h"

namespace orbits {

// giflib writes through one file handle from the start to the trailer; its
// bytes are gathered here and handed out piece by piece.
struct GifEncoder::State {
  GifFileType* gif = nullptr;
  ColorMapObject* colours = nullptr;
  std::string bytes;
  int width, height;

  static int output(GifFileType* gif, const GifByteType* data, int length) {
    auto* state = static_cast<State*>(gif->UserData);
    state->bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
  }
  std::string take() {
    std::string out;
    out.swap(bytes);
    return out;
  }
};

GifEncoder::GifEncoder(int width, int height) : state_(std::make_unique<State>()) {
  state_->width = width;
  state_->height = height;
}

GifEncoder::~GifEncoder() {
  // Closing writes the trailer into the gathered bytes, which are dropped:
  // the writer puts kTrailer itself where the file is to end.
  if (state_->gif) EGifCloseFile(state_->gif, nullptr);
  if (state_->colours) GifFreeMapObject(state_->colours);
}

std::string GifEncoder::start() {
  // The 16 colours, then the unchanged pixels' entry: a table of 32 (the
  // rest black), as a table's size is a power of two.
  GifColorType table[32] = {};
  for (std::size_t i = 0; i < kPalette.size(); ++i)
    table[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  state_->colours = GifMakeMapObject(32, table);
  int error = 0;
  state_->gif = EGifOpen(state_.get(), &State::output, &error);
  if (!state_->gif || !state_->colours) return {};
  EGifSetGifVersion(state_->gif, true);
  EGifPutScreenDesc(state_->gif, state_->width, state_->height, 5, 0, state_->colours);
  // The loop: NETSCAPE2.0, sub-block 1, played again for ever (0).
  static const GifByteType kLoop[] = {1, 0, 0};
  EGifPutExtensionLeader(state_->gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(state_->gif, 11, "NETSCAPE2.0");
  EGifPutExtensionBlock(state_->gif, sizeof kLoop, kLoop);
  EGifPutExtensionTrailer(state_->gif);
  return state_->take();
}

std::string GifEncoder::control(int delayCentiseconds) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // each frame draws over the one before
  control.UserInputFlag = false;
  control.DelayTime = delayCentiseconds;
  control.TransparentColor = kGifUnchanged;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  // The extension as EGifPutExtension writes it: introducer, label, one
  // sub-block, terminator.
  std::string out{'\x21', static_cast<char>(GRAPHICS_EXT_FUNC_CODE), static_cast<char>(length)};
  out.append(reinterpret_cast<const char*>(extension), length);
  out += '\0';
  return out;
}

std::string GifEncoder::image(const GifRect& rect, const std::uint8_t* pixels) {
  if (!state_->gif) return {};
  EGifPutImageDesc(state_->gif, rect.left, rect.top, rect.width, rect.height, false, nullptr);
  std::vector<GifPixelType> row(static_cast<std::size_t>(rect.width));
  for (int y = 0; y < rect.height; ++y) {
    const std::uint8_t* from = pixels + static_cast<std::size_t>(y) * rect.width;
    row.assign(from, from + rect.width);
    EGifPutLine(state_->gif, row.data(), rect.width);
  }
  return state_->take();
}

}  // namespace orbits
#endif
