// The beep through SDL audio: each tone is queued on the default output
// device as a square wave.  Without a device the speaker is silent but still
// keeps time, so the program's end waits for its tones as it would with sound.
#pragma once

#include <SDL.h>

#include "machine/machine.h"

namespace orbits {

class SdlSpeaker : public SpeakerPort {
 public:
  SdlSpeaker();  // needs SDL; opens the device or stays silent
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void startTone(double frequencyHz, double seconds) override;
  void silence() override;

  // Lets what is queued play out, for at most `limitMs`, before the device
  // is closed.
  void drain(int limitMs);

 private:
  SDL_AudioDeviceID device_ = 0;  // 0: no sound
  int sampleRate_ = 0;
  Uint32 lagBytes_ = 0;  // how far the sound may trail the program's tone clock
};

}  // namespace orbits
