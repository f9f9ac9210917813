#include "frontends/window/tone.h"

#include <cmath>

namespace orbits {

std::vector<std::int16_t> squareWave(double frequencyHz, double seconds, int sampleRate,
                                     std::int16_t amplitude) {
  const auto count = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  std::vector<std::int16_t> samples(count);
  const double cyclesPerSample = frequencyHz / sampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    // The phase from the sample's index, not a running sum, so that it does
    // not drift over a long tone.
    const double phase = std::fmod(static_cast<double>(i) * cyclesPerSample, 1.0);
    samples[i] = phase < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

}  // namespace orbits
