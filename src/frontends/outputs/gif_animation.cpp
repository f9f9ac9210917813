#include "frontends/outputs/gif_animation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "frontends/outputs/screen_image.h"
#include "frontends/platform/files.h"

namespace orbits {
namespace {

constexpr int kLongestDelay = 65535;  // the format's 16 bits

int lengthened(int delay, int by) { return std::min(kLongestDelay, delay + by); }

#ifndef ORBITS_SINGLE_THREAD
// A few frames may wait for the writer, and a few found for the encoders;
// beyond that the program waits, so that every frame is kept whatever the
// machine's speed.
constexpr std::size_t kMaxQueuedFrames = 8;

// The encoders beside the program and the writer, while the machine has
// cores to spare for them.
std::size_t encoderCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores > 2 ? cores - 2 : 1, 1, 3);
}
#endif

}  // namespace

std::unique_ptr<GifAnimation> GifAnimation::start(int fd, FailureHandler failed) {
  std::unique_ptr<GifAnimation> animation(new GifAnimation(fd, std::move(failed)));
#ifndef ORBITS_SINGLE_THREAD
  for (std::size_t i = 0; i < encoderCount(); ++i)
    animation->encoders_.emplace_back([p = animation.get()] { p->encodeLoop(); });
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
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  jobsChanged_.notify_all();
  for (std::thread& encoder : encoders_) encoder.join();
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
// No threads: the program finds, encodes and writes each frame itself.
void GifAnimation::queue(Queued frame) {
  if (finished_) return;
  finished_ = frame.last;
  take(frame);
}

void GifAnimation::writeLoop() {}
void GifAnimation::encodeLoop() {}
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

void GifAnimation::encodeLoop() {
  GifEncoder encoder(kFrameWidth, kFrameHeight);
  encoder.start();  // its own file's start, not this one's
  std::unique_lock lock(mutex_);
  for (;;) {
    Job* job = nullptr;
    jobsChanged_.wait(lock, [&] {
      for (Job& j : jobs_)
        if (!j.started) {
          job = &j;
          return true;
        }
      return closing_;
    });
    if (!job) return;
    // A job stays where it is until it is written, which waits for it.
    job->started = true;
    lock.unlock();
    std::string image = encoder.image(job->rect, job->pixels.data());
    lock.lock();
    job->image = std::move(image);
    job->done = true;
    jobsChanged_.notify_all();
  }
}
#endif

void GifAnimation::take(Queued& frame) {
  if (broken_) return;
  if (!frame.picture.empty()) {
    // The rectangle of the pixels that changed.
    int left = kFrameWidth, right = -1, top = kFrameHeight, bottom = -1;
    const bool first = shown_.empty();
    for (int y = 0; y < kFrameHeight; ++y) {
      const std::uint8_t* now = &frame.picture[static_cast<std::size_t>(y) * kFrameWidth];
      const std::uint8_t* was =
          first ? nullptr : &shown_[static_cast<std::size_t>(y) * kFrameWidth];
      if (was && std::equal(now, now + kFrameWidth, was)) continue;
      int x0 = 0, x1 = kFrameWidth - 1;
      if (was) {
        while (now[x0] == was[x0]) ++x0;
        while (now[x1] == was[x1]) --x1;
      }
      left = std::min(left, x0);
      right = std::max(right, x1);
      top = std::min(top, y);
      bottom = y;
    }
    if (right >= 0) {
      const GifRect rect{left, top, right - left + 1, bottom - top + 1};
      Picture pixels(static_cast<std::size_t>(rect.width) * rect.height);
      std::uint8_t* out = pixels.data();
      for (int y = top; y <= bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * kFrameWidth;
        for (int x = left; x <= right; ++x) {
          const std::uint8_t pixel = frame.picture[at + x];
          // Unchanged pixels are left out: their runs cost next to nothing.
          *out++ = !first && shown_[at + x] == pixel ? kGifUnchanged : pixel;
        }
      }
      shown_.swap(frame.picture);
      submit(rect, std::move(pixels));
    } else {
      std::lock_guard lock(mutex_);
      if (!jobs_.empty()) jobs_.back().delay = lengthened(jobs_.back().delay, kGifFrameDelay);
    }
  }
  if (frame.last) end();
}

void GifAnimation::submit(const GifRect& rect, Picture pixels) {
#ifdef ORBITS_SINGLE_THREAD
  jobs_.push_back({rect, {}, kGifFrameDelay, encoder_.image(rect, pixels.data()), true, true});
#else
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (jobs_.size() < 2 * encoders_.size() + 2) {
        jobs_.push_back({rect, std::move(pixels), kGifFrameDelay, {}, false, false});
        jobsChanged_.notify_all();
        break;
      }
      // No room: the oldest is written once encoded (by this thread).
      jobsChanged_.wait(lock, [&] { return jobs_.front().done; });
    }
    writeDone(false);
  }
#endif
  writeDone(false);
}

void GifAnimation::writeDone(bool all) {
  for (;;) {
    std::string bytes;
    {
      std::unique_lock lock(mutex_);
      if (all) jobsChanged_.wait(lock, [&] { return jobs_.empty() || jobs_.front().done; });
      // The last frame found may still be lengthened.
      if (jobs_.empty() || !jobs_.front().done || (!all && jobs_.size() == 1)) return;
      bytes = GifEncoder::control(jobs_.front().delay) + jobs_.front().image;
      jobs_.pop_front();
      jobsChanged_.notify_all();
    }
    if (write(bytes)) {
      std::lock_guard lock(mutex_);
      ++framesWritten_;
    }
  }
}

void GifAnimation::end() {
  {
    std::lock_guard lock(mutex_);
    if (!jobs_.empty()) jobs_.back().delay = lengthened(jobs_.back().delay, kGifLastFrameHold);
  }
  writeDone(true);
  write(std::string(1, GifEncoder::kTrailer));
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
    for (std::size_t i = wholeEnds_.size(); i-- > 0;)
      if (cutFile(fd_, static_cast<std::uint64_t>(wholeEnds_[i])) &&
          writeAll(fd_, std::string(1, GifEncoder::kTrailer)))
        break;
  }
  if (failed_) failed_(std::strerror(error));
  return false;
}

}  // namespace orbits
