// A front-end's copy of the screen model, taken under the machine's lock
// without holding up the program: while the program holds the lock the last
// copy stays up a frame longer, and only after a few such frames in a row
// does the front-end wait for its turn, so that a busy program can freeze
// neither it nor itself.
#pragma once

#include <memory>

#include "machine/machine.h"

namespace orbits {

class ScreenSnapshot {
 public:
  // Frames in a row that may find the lock busy before one waits for it.
  static constexpr int kBusyFramesBeforeWaiting = 3;

  // Copies the screen when it has moved on since the last copy; false when
  // it has not, or when the lock was busy and the copy stays as it was.
  bool take(Machine& machine);
  // Copies the screen if it has moved on, waiting for the lock (the program
  // has ended).
  void takeNow(Machine& machine);

  // The copy: the text grid, the cursor and the mode; the canvas only as it
  // stood when the graphics screen was last copied.
  const ScreenModel& screen() const { return *copy_; }
  // The front-end may write on its own copy (a report held on the window).
  ScreenModel& screen() { return *copy_; }

 private:
  void copy(const ScreenModel& screen);

  // Two screens' worth of a front-end would not fit on the stack.
  std::unique_ptr<ScreenModel> copy_ = std::make_unique<ScreenModel>();
  bool copied_ = false;
  int busyFrames_ = 0;
};

}  // namespace orbits
