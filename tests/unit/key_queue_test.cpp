// links: orbits_run
#include "frontends/run/key_queue.h"

#include <gtest/gtest.h>

namespace orbits {
namespace {

// The program looks at the keys and the stop request without the queue's
// lock: what it sees must follow every push and take.
TEST(KeyQueueTest, TheProgramSeesKeysAndTheStopRequestAsTheyCome) {
  KeyQueue keys;
  EXPECT_FALSE(keys.keyWaiting());
  keys.pushKey("1");
  keys.pushKey(keys::scanKey(keys::kScanF1));
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.takeKey(), "1");
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_TRUE(keys.waitForKey());
  EXPECT_EQ(keys.takeKey(), keys::scanKey(keys::kScanF1));
  EXPECT_FALSE(keys.keyWaiting());
  EXPECT_EQ(keys.takeKey(), "");

  EXPECT_FALSE(keys.stopRequested());
  keys.pushKey("2");
  keys.requestStop();
  EXPECT_TRUE(keys.stopRequested());
  EXPECT_FALSE(keys.waitForKey());  // the stop request outranks the key
}

}  // namespace
}  // namespace orbits
