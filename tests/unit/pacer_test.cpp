#include "frontends/common/pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "key_poll.h"

namespace orbits {
namespace {

using namespace std::chrono_literals;

// At the slowest pace, and at any slower one asked for, the poll after the
// first is held (for about 146 years): the time of the next poll must not
// overflow into the past, which would let the run go unpaced.
TEST(Pacer, TheSlowestPacesStillHoldTheNextPoll) {
  for (const double pace : {kLowestPace, 1e-10, 1e-300}) {
    Pacer pacer(kUnlimitedPace);
    pacer.setPace(pace);
    EXPECT_EQ(pacer.pace(), std::max(pace, kLowestPace));
    KeyPoll first(pacer);
    ASSERT_TRUE(first.returnsWithin(5s)) << "pace " << pace << ": the first poll was held";
    KeyPoll second(pacer);
    EXPECT_FALSE(second.returnsWithin(100ms)) << "pace " << pace << ": the second poll was not held";
  }
}

}  // namespace
}  // namespace orbits
