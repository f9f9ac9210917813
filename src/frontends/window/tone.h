// The beep's sound: a square wave as signed 16-bit mono samples.
#pragma once

#include <cstdint>
#include <vector>

namespace orbits {

// round(seconds x sampleRate) samples, starting on the high half of the wave;
// each sample is +amplitude or -amplitude by the phase at its own time.
std::vector<std::int16_t> squareWave(double frequencyHz, double seconds, int sampleRate,
                                     std::int16_t amplitude);

}  // namespace orbits
