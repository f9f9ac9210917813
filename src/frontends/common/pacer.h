// The pace and the pause of the interactive front-ends: the program is held
// at its key polls, once per step of the run or of a placement move, so
// that it can be watched as it goes; what it computes stays the same.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "machine/machine.h"

namespace orbits {

inline constexpr double kUnlimitedPace = 0;     // as fast as the machine computes
inline constexpr double kHighestPace = 100000;  // doubling beyond it: unlimited
// The slowest pace the pacer keeps: the next poll's time, at most one
// interval ahead of the clock's reading, stays within the clock's range when
// the interval takes half of it and the reading the other half (one poll in
// about 146 years).  A slower pace would overflow the next poll's time.
inline constexpr double kLowestPace =
    1.0 / std::chrono::duration<double>(std::chrono::steady_clock::duration::max() / 2).count();

class Pacer : public PollPacer {
 public:
  explicit Pacer(double stepsPerSecond = kUnlimitedPace);

  void beforeKeyPoll() override;

  double pace() const;
  // Paces above kHighestPace (and not above 0) are unlimited; positive ones
  // below kLowestPace are taken as kLowestPace.
  void setPace(double stepsPerSecond);
  void slower();  // half the pace (from unlimited: half the highest)
  void faster();  // twice the pace (beyond the highest: unlimited)

  void pause();
  void resume();
  bool paused() const;
  // Lets a held program go on to notice the stop request.
  void release();

  // "unlimited" or "N steps/s", for titles.
  std::string describe() const;

 private:
  using Clock = std::chrono::steady_clock;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  double pace_;
  bool paused_ = false;
  bool released_ = false;
  Clock::time_point next_{};
};

}  // namespace orbits
