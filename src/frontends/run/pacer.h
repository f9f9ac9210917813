// The pace and the pause of the interactive front-ends: the program is held
// at its key polls, once per step of the run or of a placement move, so
// that it can be watched as it goes; what it computes stays the same.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>

#include "machine/machine.h"

namespace orbits {

inline constexpr double kUnlimitedPace = 0;  // as fast as the machine computes
// The paces Ctrl+F11 and Ctrl+F12 step through, round numbers of steps a
// second; above the highest comes unlimited.  The watching paces are on it,
// so that the keys always come back to them.
// clang-format off
inline constexpr double kPaceLadder[] = {
    0.01, 0.02, 0.05,   0.1, 0.2, 0.5,   1, 2, 5,   10, 20, 50,   100, 200, 500,
    1000, 2000, 5000,   10000, 20000, 50000,   100000};
// clang-format on
inline constexpr double kHighestPace = kPaceLadder[std::size(kPaceLadder) - 1];
// The window's and the terminal's pace unless --speed says otherwise: slow
// enough to watch the planets go round and the plot build up.
inline constexpr double kWatchingPace = 500;
// The same front-ends' pace for a run that prints tables (one every 100
// steps): about one table a second, slow enough to read, where the plot's
// pace would scroll five by.
inline constexpr double kTableWatchingPace = 100;
// The slowest pace the pacer keeps: the next poll's time, at most one
// interval ahead of the clock's reading, stays within the clock's range when
// the interval takes half of it and the reading the other half (one poll in
// about 146 years).  A slower pace would overflow the next poll's time.
inline constexpr double kLowestPace =
    1.0 / std::chrono::duration<double>(std::chrono::steady_clock::duration::max() / 2).count();

// The slowest pace Ctrl+F11 goes down to.
inline constexpr double kSlowestKeyPace = kPaceLadder[0];

class Pacer : public PollPacer {
 public:
  explicit Pacer(double stepsPerSecond = kUnlimitedPace);

  void beforeKeyPoll() override;

  double pace() const;
  // Paces above kHighestPace (and not above 0) are unlimited; positive ones
  // below kLowestPace are taken as kLowestPace.  The pace set is the
  // default too: the one backToDefault() returns to.
  void setPace(double stepsPerSecond);
  // The next pace of the ladder below the pace (from unlimited: the
  // highest); at the slowest or below it the pace stays.
  void slower();
  // The next pace of the ladder above the pace; beyond the highest,
  // unlimited.
  void faster();
  // Back to the default pace (Ctrl+F10), which the pace then follows again.
  void backToDefault();
  // A new default, taken as the pace too unless a key has changed the pace
  // since it was last set or brought back to the default.
  void changeDefault(double stepsPerSecond);

  // The run starts: its first key poll (after its first step) is held as
  // every later one, one interval from now, however long the dialogue
  // before it took.
  void startingRun();

  void pause();
  void resume();
  bool paused() const;
  // The Pause key: pauses, or lets a paused program go on.
  void togglePause();
  // Lets a held program go on to notice the stop request.
  void release();

  // "unlimited" or "N steps/s" ("1 step/s"), for titles.
  std::string describe() const;
  // "pace: 500 steps/s", after "paused, any key goes on - " while held: the
  // pace as the window and the web page show it.
  std::string paceState() const;

  // Where nothing else can wake a held program (one thread: the web page),
  // the pacer waits by calling `idle` with the seconds it would wait at most,
  // and then looks again.  As each idle may last longer than asked, a poll
  // that comes late may catch up for up to kIdleCatchUp seconds, so the pace
  // holds on the average.
  void waitThrough(std::function<void(double seconds)> idle) { idle_ = std::move(idle); }
  static constexpr double kIdleCatchUp = 0.05;

 private:
  void changePace(double stepsPerSecond);
  void idlingPoll();
  // With the mutex held, after a change of the pace, the pause or the release.
  void noteHold() { unheld_ = released_ || (!paused_ && pace_ <= 0); }

  using Clock = std::chrono::steady_clock;
  // One step's time at the pace (which is not unlimited).
  Clock::duration interval() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / pace_));
  }
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  double pace_;
  bool paused_ = false;
  bool released_ = false;
  Clock::time_point next_{};
  // Whether a poll goes on at once (released, or unlimited and not paused):
  // then it takes no lock, as at every step of an unlimited run.
  std::atomic<bool> unheld_{false};
  double default_;
  bool keyChanged_ = false;  // slower() or faster() since the default was taken
  std::function<void(double)> idle_;
};

// A pace as the front-ends show it: up to six significant digits, without
// trailing zeros ("62.5 steps/s", "1 step/s").
std::string paceLabel(double stepsPerSecond);

}  // namespace orbits
