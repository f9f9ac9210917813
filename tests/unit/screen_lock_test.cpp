// links: orbits_machine
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "machine/machine.h"

namespace orbits {
namespace {

// Whether a front-end's thread could take the screen lock now.
bool frontEndGetsTheLock(Machine& machine) {
  return std::async(std::launch::async,
                    [&machine] {
                      if (!machine.mutex.try_lock()) return false;
                      machine.mutex.unlock();
                      return true;
                    })
      .get();
}

TEST(ScreenLockTest, ABatchHoldsTheLockAcrossTheLocksTakenInside) {
  Machine machine;
  {
    ScreenLock lock(machine);
    EXPECT_FALSE(frontEndGetsTheLock(machine));
  }
  EXPECT_TRUE(frontEndGetsTheLock(machine));
  {
    ScreenBatch batch(machine);
    for (int i = 0; i < 3; ++i) {
      ScreenLock inner(machine);  // takes nothing: the batch holds it
    }
    EXPECT_FALSE(frontEndGetsTheLock(machine));
  }
  EXPECT_FALSE(machine.batchOpen);
  EXPECT_TRUE(frontEndGetsTheLock(machine));

  // A step ended by an error or the end of the program lets go as well.
  try {
    ScreenBatch batch(machine);
    ScreenLock inner(machine);
    throw std::runtime_error("end");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(machine.batchOpen);
  EXPECT_TRUE(frontEndGetsTheLock(machine));
  ScreenLock after(machine);  // and the lock works as before
  EXPECT_FALSE(frontEndGetsTheLock(machine));
}

}  // namespace
}  // namespace orbits
