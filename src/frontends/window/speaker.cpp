#include "frontends/window/speaker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/window/tone.h"

namespace orbits {
namespace {

constexpr int kSampleRate = 44100;
constexpr Uint16 kBufferSamples = 512;     // about 12 ms
constexpr std::int16_t kAmplitude = 6000;  // a square wave is loud; keep it moderate

constexpr const char* kNoSound = "orbits: no sound device, beeps are silent\n";

// ALSA writes every failure of its own on standard error: a machine without
// a sound card gets eight lines of it while SDL looks for a device.  While
// SDL looks, ALSA's messages go nowhere; the program says it in one line.
// libasound is the library SDL loads for its ALSA driver; taken here first,
// it is the same one.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

class QuietAlsa {
 public:
  QuietAlsa() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && *driver != '\0' && std::strstr(driver, "alsa") == nullptr) return;
    library_ = SDL_LoadObject("libasound.so.2");
    if (library_ == nullptr) return;
    set_ = reinterpret_cast<SetAlsaErrorHandler>(
        SDL_LoadFunction(library_, "snd_lib_error_set_handler"));
    if (set_ != nullptr) set_(quietAlsa);
  }
  // From here on ALSA speaks for itself again.
  ~QuietAlsa() {
    if (set_ != nullptr) set_(nullptr);
    if (library_ != nullptr) SDL_UnloadObject(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
  SetAlsaErrorHandler set_ = nullptr;
};

}  // namespace

SdlSpeaker::SdlSpeaker() {
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fputs(kNoSound, stderr);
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
    std::fputs(kNoSound, stderr);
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
  while (SDL_GetQueuedAudioSize(device_) > 0 &&
         SDL_GetTicks64() - start < static_cast<Uint64>(limitMs))
    SDL_Delay(5);
  // The last buffer handed to the device still has to sound.
  SDL_Delay(static_cast<Uint32>(1000 * lagBytes_ / 2 / sizeof(std::int16_t) / sampleRate_) + 1);
}

}  // namespace orbits
