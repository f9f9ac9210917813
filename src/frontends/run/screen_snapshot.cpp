#include "frontends/run/screen_snapshot.h"

#include <mutex>

namespace orbits {

bool ScreenSnapshot::take(Machine& machine) {
  std::unique_lock lock(machine.mutex, std::try_to_lock);
  if (!lock.owns_lock()) {
    if (++busyFrames_ < kBusyFramesBeforeWaiting) return false;
    lock.lock();
  }
  busyFrames_ = 0;
  if (copied_ && machine.screen.generation == copy_->generation) return false;
  copy(machine.screen);
  return true;
}

void ScreenSnapshot::takeNow(Machine& machine) {
  std::lock_guard lock(machine.mutex);
  if (!copied_ || machine.screen.generation != copy_->generation) copy(machine.screen);
}

void ScreenSnapshot::copy(const ScreenModel& screen) {
  copy_->text = screen.text;
  copy_->cursorRow = screen.cursorRow;
  copy_->cursorColumn = screen.cursorColumn;
  copy_->cursorVisible = screen.cursorVisible;
  copy_->mode = screen.mode;
  copy_->modeWasSet = screen.modeWasSet;
  copy_->generation = screen.generation;
  // The canvas is large, and only the graphics screen shows it.
  if (screen.mode == kGraphicsMode) copy_->pixels = screen.pixels;
  copied_ = true;
}

}  // namespace orbits
