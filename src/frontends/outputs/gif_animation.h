// --animate FILE.gif: the screen as an animated GIF, written as the program
// goes.  The program's thread only copies the screen's picture into a short
// queue; a writer thread finds what changed since the frame before and
// encodes just that (outputs/gif_encoder.h), so a long run stays small and
// its steps do not wait for the encoding.  A screen that did not change
// lengthens the frame before.  The file ends in a whole frame and its
// trailer, also after a failed write.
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
  GifAnimation(int fd, FailureHandler failed);
  void queue(Queued frame);
  void writeLoop();
  // The writer's side: each picture against the one shown before it.
  void take(const Queued& frame);
  void emitPending();
  bool write(const std::string& bytes);

  int fd_;
  FailureHandler failed_;
  GifEncoder encoder_;
  // The writer's own.
  Picture shown_;  // what the frames so far show
  bool havePending_ = false;
  GifRect pendingRect_;
  Picture pendingPixels_;
  int pendingDelay_ = 0;
  long long written_ = 0;             // bytes in the file, whole frames only
  std::vector<long long> wholeEnds_;  // where the file could end: after the start, each frame
  bool broken_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wakeWriter_;
  std::condition_variable roomMade_;
  std::deque<Queued> frames_;
  int framesWritten_ = 0;
  bool finished_ = false;  // the last frame is queued
  bool done_ = false;      // the writer has written it and the trailer
  std::thread writer_;
};

}  // namespace orbits
