// When --animate takes a frame of the screen: before each key the program
// takes or waits for, while no run goes on and the screen has changed (the
// dialogue's screens as they are typed and answered); every --animate-every
// steps of the run; and the screen the program leaves when it ends, as the
// dumps show it.  The
// frames follow the program's keys and steps, never the clock, so a
// session gives the same animation at any pace.
#pragma once

#include <cstdint>

#include "app/run_monitor.h"
#include "frontends/outputs/gif_animation.h"
#include "frontends/run/counts.h"
#include "machine/machine.h"

namespace orbits {

class AnimationFrames : public RunMonitor {
 public:
  AnimationFrames(GifAnimation& gif, Count every) : gif_(gif), every_(every) {}

  // The machine whose screen is shown.
  void attach(Machine& machine) { machine_ = &machine; }
  // The program takes a key or waits for one (on its thread).
  void atKey();
  void runStarting(const Simulation& simulation) override;
  void afterRunStep(std::int64_t step, const Simulation& simulation) override;
  // The program is ending, on its thread: the screen it leaves is the
  // last frame, and the file is completed.
  void programEnding(const ScreenModel& screen) { gif_.finish(screen); }
  // The program has ended: the file completed, with the screen as it
  // stands where programEnding did not come (the program was given up on).
  void finish();

 private:
  // `always`: also when the screen has not changed since the last frame.
  void take(bool always);

  GifAnimation& gif_;
  Count every_;
  Machine* machine_ = nullptr;
  bool running_ = false;  // the run is going: frames by its steps
  bool taken_ = false;
  std::uint64_t generation_ = 0;  // the screen's at the last frame
};

}  // namespace orbits
