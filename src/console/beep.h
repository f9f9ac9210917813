// The tone queue: up to 32 waiting tones, played one after another in the
// background while the program goes on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "machine/machine.h"

namespace orbits {

// The standard tone: 1 193 182 / 1492 Hz for 144 ticks of the
// 1 193 182 / 2048 Hz sound clock.
inline constexpr double kToneFrequencyHz = 1193182.0 / 1492.0;
inline constexpr double kToneSeconds = 294912.0 / 1193182.0;
inline constexpr int kToneQueueLength = 32;

class ToneQueue {
 public:
  explicit ToneQueue(SpeakerPort* speaker);
  ~ToneQueue();
  ToneQueue(const ToneQueue&) = delete;
  ToneQueue& operator=(const ToneQueue&) = delete;

  // Queues a tone; waits only while 32 tones are already waiting.
  void push(double frequencyHz, double seconds);
  // Waits until every queued tone has sounded, then silences the speaker.
  void waitUntilQuiet();
  // Drops the waiting tones, cuts the sounding one short and silences the
  // speaker (the stop request ends the program at once).
  void cut();

 private:
  SpeakerPort* speaker_;
#ifdef ORBITS_SINGLE_THREAD
  // Without a player thread: when each tone handed to the speaker ends.
  std::deque<std::chrono::steady_clock::time_point> ends_;
#else
  struct Tone {
    double frequencyHz;
    double seconds;
  };
  void play();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Tone> waiting_;
  bool sounding_ = false;
  bool cutting_ = false;  // the sounding tone is to end now
  bool closing_ = false;
  std::thread player_;
#endif
};

}  // namespace orbits
