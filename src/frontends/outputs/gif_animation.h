// --animate FILE.gif: the screen as an animated GIF, written as the program
// goes.  The program's thread only copies the screen's picture into a short
// queue; a writer thread finds what changed since the frame before, a few
// encoder threads compress just that side by side (outputs/gif_encoder.h),
// and the writer puts the frames in the file in their order: a long run
// stays small, and its steps wait for the encoding only where the machine
// cannot keep up.  A screen that did not change lengthens the frame before.
// The file ends in a whole frame and its trailer, also after a failed write.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontends/outputs/gif_encoder.h"
#include "machine/machine.h"

namespace orbits {

// Each frame is shown 5/100 s, 20 frames a second; the last one 2 s more
// before the animation starts again.
inline constexpr int kGifFrameDelay = 5;
inline constexpr int kGifLastFrameHold = 200;

class GifAnimation {
 public:
  // Told the reason, once, when a write fails; the file then holds whole
  // frames and its trailer, and takes no more.
  using FailureHandler = std::function<void(const std::string& reason)>;

  // Writes to `fd` (an empty file opened by openOutputs), which it closes
  // at the end.
  static std::unique_ptr<GifAnimation> start(int fd, FailureHandler failed = {});
  ~GifAnimation();

  // A frame of the screen as it stands.
  void addFrame(const ScreenModel& screen);
  // The last frame, held a while, and the file completed; frames added
  // later are dropped.  Waits until every frame is written.
  void finish(const ScreenModel& screen);

  // How many frames the file holds so far.
  int framesWritten() const;

 private:
  using Picture = std::vector<std::uint8_t>;  // the 640 x 480 frame's colour indices
  struct Queued {
    Picture picture;
    bool last = false;
  };
  // A frame found: what changed, its image once encoded, and how long it
  // shows (lengthened while the screens after it are the same).
  struct Job {
    GifRect rect;
    Picture pixels;
    int delay = 0;
    std::string image;
    bool started = false, done = false;
  };
  GifAnimation(int fd, FailureHandler failed);
  void queue(Queued frame);
  void writeLoop();
  void encodeLoop();
  // The writer's side: each picture against the one shown before it.
  void take(Queued& frame);
  void submit(const GifRect& rect, Picture pixels);
  // Writes the encoded frames whose delay is known (all, at the end).
  void writeDone(bool all);
  void end();
  bool write(const std::string& bytes);

  int fd_;
  FailureHandler failed_;
  GifEncoder encoder_;  // the writer's: the file's start, the frames without encoders
  // The writer's own.
  Picture shown_;                     // what the frames so far show
  long long written_ = 0;             // bytes in the file, whole frames only
  std::vector<long long> wholeEnds_;  // where the file could end: after the start, each frame
  bool broken_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wakeWriter_;
  std::condition_variable roomMade_;
  std::deque<Queued> frames_;
  std::condition_variable jobsChanged_;  // a job to encode, encoded, written, or the end
  std::deque<Job> jobs_;                 // in the file's order, the next to write first
  bool closing_ = false;                 // the encoders are to end
  int framesWritten_ = 0;
  bool finished_ = false;  // the last frame is queued
  bool done_ = false;      // the writer has written it and the trailer
  std::thread writer_;
  std::vector<std::thread> encoders_;
};

}  // namespace orbits
