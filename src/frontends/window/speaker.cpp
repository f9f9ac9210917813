#include "frontends/window/speaker.h"

#include <cstdio>

#include "frontends/window/tone.h"

namespace orbits {
namespace {

constexpr int kSampleRate = 44100;
constexpr Uint16 kBufferSamples = 512;       // about 12 ms
constexpr std::int16_t kAmplitude = 6000;   // a square wave is loud; keep it moderate

}  // namespace

SdlSpeaker::SdlSpeaker() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "orbits: no sound: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = nullptr;  // tones are queued
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "orbits: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = want.freq;  // SDL converts to the device's own format
  lagBytes_ = 2u * have.samples * sizeof(std::int16_t);
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::startTone(double frequencyHz, double seconds) {
  if (device_ == 0) return;
  const auto samples = squareWave(frequencyHz, seconds, sampleRate_, kAmplitude);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
}

void SdlSpeaker::silence() {
  if (device_ == 0) return;
  // The program's tone clock runs up to a device buffer or two ahead of the
  // sound card: the end of a tone that only trails by that much plays out,
  // anything more is cut.
  if (SDL_GetQueuedAudioSize(device_) > lagBytes_) SDL_ClearQueuedAudio(device_);
}

void SdlSpeaker::drain(int limitMs) {
  if (device_ == 0) return;
  const Uint64 start = SDL_GetTicks64();
  while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() - start < static_cast<Uint64>(limitMs))
    SDL_Delay(5);
  // The last buffer handed to the device still has to sound.
  SDL_Delay(static_cast<Uint32>(1000 * lagBytes_ / 2 / sizeof(std::int16_t) / sampleRate_) + 1);
}

}  // namespace orbits
