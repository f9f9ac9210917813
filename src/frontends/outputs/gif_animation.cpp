#include "frontends/outputs/gif_animation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ranges>

#include "frontends/outputs/screen_image.h"
#include "frontends/platform/files.h"

namespace orbits {
namespace {

#ifndef ORBITS_SINGLE_THREAD
// A few frames may wait for the writer; beyond that the program waits, so
// that every frame is kept whatever the machine's speed.
constexpr std::size_t kMaxQueuedFrames = 8;
#endif
constexpr int kLongestDelay = 65535;  // the format's 16 bits

}  // namespace

std::unique_ptr<GifAnimation> GifAnimation::start(int fd, FailureHandler failed) {
  std::unique_ptr<GifAnimation> animation(new GifAnimation(fd, std::move(failed)));
#ifndef ORBITS_SINGLE_THREAD
  animation->writer_ = std::thread([p = animation.get()] { p->writeLoop(); });
#endif
  return animation;
}

GifAnimation::GifAnimation(int fd, FailureHandler failed)
    : fd_(fd), failed_(std::move(failed)), encoder_(kFrameWidth, kFrameHeight) {
  const std::string start = encoder_.start();
  if (start.empty()) {
    broken_ = true;
    if (failed_) failed_("the GIF encoder could not start");
    return;
  }
  write(start);
}

GifAnimation::~GifAnimation() {
  {
    std::lock_guard lock(mutex_);
    if (!finished_) {
      // Never finished: the file still ends after its last whole frame.
      finished_ = true;
      frames_.push_back({{}, true});
    }
  }
  wakeWriter_.notify_one();
#ifdef ORBITS_SINGLE_THREAD
  while (!frames_.empty()) {
    take(frames_.front());
    frames_.pop_front();
  }
#endif
  if (writer_.joinable()) writer_.join();
  if (!closeFile(fd_) && !broken_ && failed_) failed_(std::strerror(errno));
}

void GifAnimation::addFrame(const ScreenModel& screen) {
  Queued frame;
  renderFrame(screen, frame.picture);
  queue(std::move(frame));
}

void GifAnimation::finish(const ScreenModel& screen) {
  Queued frame;
  renderFrame(screen, frame.picture);
  frame.last = true;
  queue(std::move(frame));
#ifndef ORBITS_SINGLE_THREAD
  std::unique_lock lock(mutex_);
  roomMade_.wait(lock, [&] { return done_; });
#endif
}

int GifAnimation::framesWritten() const {
  std::lock_guard lock(mutex_);
  return framesWritten_;
}

#ifdef ORBITS_SINGLE_THREAD
// No writer thread: the program encodes each frame itself.
void GifAnimation::queue(Queued frame) {
  if (finished_) return;
  finished_ = frame.last;
  take(frame);
}

void GifAnimation::writeLoop() {}
#else
void GifAnimation::queue(Queued frame) {
  std::unique_lock lock(mutex_);
  if (finished_) return;
  roomMade_.wait(lock, [&] { return frames_.size() < kMaxQueuedFrames; });
  finished_ = frame.last;
  frames_.push_back(std::move(frame));
  wakeWriter_.notify_one();
}

void GifAnimation::writeLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wakeWriter_.wait(lock, [&] { return !frames_.empty(); });
    Queued frame = std::move(frames_.front());
    frames_.pop_front();
    roomMade_.notify_all();
    lock.unlock();
    take(frame);
    lock.lock();
    if (frame.last) {
      done_ = true;
      roomMade_.notify_all();
      return;
    }
  }
}
#endif

void GifAnimation::take(const Queued& frame) {
  if (broken_) return;
  if (frame.picture.empty()) {  // the end without a last picture
    if (havePending_) pendingDelay_ = std::min(kLongestDelay, pendingDelay_ + kGifLastFrameHold);
    emitPending();
    write(std::string(1, GifEncoder::kTrailer));
    return;
  }
  // The rectangle of the pixels that changed.
  int left = kFrameWidth, right = -1, top = kFrameHeight, bottom = -1;
  const bool first = shown_.empty();
  for (int y = 0; y < kFrameHeight; ++y) {
    const std::uint8_t* now = &frame.picture[static_cast<std::size_t>(y) * kFrameWidth];
    if (!first &&
        std::equal(now, now + kFrameWidth, &shown_[static_cast<std::size_t>(y) * kFrameWidth]))
      continue;
    int x0 = 0, x1 = kFrameWidth - 1;
    if (!first) {
      const std::uint8_t* was = &shown_[static_cast<std::size_t>(y) * kFrameWidth];
      while (now[x0] == was[x0]) ++x0;
      while (now[x1] == was[x1]) --x1;
    }
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y);
    bottom = y;
  }
  if (right >= 0) {
    emitPending();
    pendingRect_ = {left, top, right - left + 1, bottom - top + 1};
    pendingPixels_.resize(static_cast<std::size_t>(pendingRect_.width) * pendingRect_.height);
    std::uint8_t* out = pendingPixels_.data();
    for (int y = top; y <= bottom; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * kFrameWidth;
      for (int x = left; x <= right; ++x) {
        const std::uint8_t pixel = frame.picture[at + x];
        // Unchanged pixels are left out: their runs cost next to nothing.
        *out++ = !first && shown_[at + x] == pixel ? kGifUnchanged : pixel;
      }
    }
    pendingDelay_ = kGifFrameDelay;
    havePending_ = true;
    shown_ = frame.picture;
  } else if (havePending_) {
    pendingDelay_ = std::min(kLongestDelay, pendingDelay_ + kGifFrameDelay);
  }
  if (frame.last) {
    if (havePending_) pendingDelay_ = std::min(kLongestDelay, pendingDelay_ + kGifLastFrameHold);
    emitPending();
    write(std::string(1, GifEncoder::kTrailer));
  }
}

void GifAnimation::emitPending() {
  if (!havePending_ || broken_) return;
  havePending_ = false;
  if (write(encoder_.frame(pendingRect_, pendingPixels_.data(), pendingDelay_))) {
    std::lock_guard lock(mutex_);
    ++framesWritten_;
  }
}

bool GifAnimation::write(const std::string& bytes) {
  if (broken_) return false;
  std::size_t done = 0;
  if (writeAll(fd_, bytes, &done)) {
    written_ += static_cast<long long>(done);
    wholeEnds_.push_back(written_);
    return true;
  }
  const int error = errno;
  broken_ = true;
  // The torn frame is cut off and the trailer put after the last whole
  // frame; on a full disk, after an earlier one if need be, till it fits.  A
  // pipe cannot be cut: it ends where the write failed.
  if (written_ > 0) {
    for (const long long end : std::views::reverse(wholeEnds_))
      if (cutFile(fd_, static_cast<std::uint64_t>(end)) &&
          writeAll(fd_, std::string(1, GifEncoder::kTrailer)))
        break;
  }
  if (failed_) failed_(std::strerror(error));
  return false;
}

}  // namespace orbits
