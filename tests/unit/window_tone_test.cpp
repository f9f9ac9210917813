// links: orbits_window
// The beep's square wave: its length in samples and its frequency.
#include <gtest/gtest.h>

#include <cmath>

#include "console/beep.h"
#include "frontends/window/tone.h"

namespace orbits {
namespace {

// The frequency from the first and the last rising edge.
double measuredFrequency(const std::vector<std::int16_t>& wave, int rate) {
  long first = -1, last = -1, rises = 0;
  for (std::size_t i = 1; i < wave.size(); ++i) {
    if (wave[i - 1] < 0 && wave[i] > 0) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
      ++rises;
    }
  }
  return (rises - 1) * static_cast<double>(rate) / (last - first);
}

TEST(WindowTone, TheBeepAtCommonRates) {
  for (const int rate : {44100, 48000, 22050}) {
    const auto wave = squareWave(kToneFrequencyHz, kToneSeconds, rate, 6000);
    EXPECT_EQ(wave.size(), static_cast<std::size_t>(std::llround(294912.0 / 1193182.0 * rate)))
        << rate;
    EXPECT_NEAR(measuredFrequency(wave, rate), 1193182.0 / 1492.0, 1.5) << rate;
    EXPECT_EQ(wave.front(), 6000) << rate;
    for (const std::int16_t s : wave) ASSERT_TRUE(s == 6000 || s == -6000) << rate;
  }
}

TEST(WindowTone, HalvesAreEvenAndDoNotDrift) {
  // 1 kHz at 48 kHz: exactly 24 samples high, 24 low, to the last period.
  const auto wave = squareWave(1000.0, 1.0, 48000, 100);
  ASSERT_EQ(wave.size(), 48000u);
  for (std::size_t i = 0; i < wave.size(); ++i) ASSERT_EQ(wave[i], (i % 48) < 24 ? 100 : -100) << i;
}

}  // namespace
}  // namespace orbits
