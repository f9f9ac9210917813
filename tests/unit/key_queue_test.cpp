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

// A full buffer drops the typed keys that do not fit, counts them, and keeps
// the order of those it holds; the front-end's own keys always go in.
TEST(KeyQueueTest, AFullBufferDropsTypedKeysButNotTheFrontEndsOwn) {
  KeyQueue keys;
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i)
    EXPECT_TRUE(keys.pushKey(std::string(1, static_cast<char>('A' + i % 26))));
  EXPECT_FALSE(keys.pushKey("x"));
  EXPECT_FALSE(keys.pushKey("y"));
  keys.pushOwnKey(" ");
  EXPECT_EQ(keys.takeDropped(), 2u);
  EXPECT_EQ(keys.takeDropped(), 0u);
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i)
    EXPECT_EQ(keys.takeKey(), std::string(1, static_cast<char>('A' + i % 26)));
  EXPECT_EQ(keys.takeKey(), " ");
  EXPECT_TRUE(keys.pushKey("z"));  // room again
  EXPECT_EQ(keys.takeKey(), "z");
}

}  // namespace
}  // namespace orbits
