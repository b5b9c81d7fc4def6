#include <gtest/gtest.h>

#include "src/TimeScale.h"
#include "support/Harness.h"

namespace {

class TimeScaleTest : public testing::Test {
 protected:
  float scale() { return h.host().scheduler().getTimeScale(); }
  Harness h;
  TimeScale& owner = TimeScale_getModule();
};

TEST_F(TimeScaleTest, TheLatestActiveWriterHoldsTheScale) {
  owner.set("intro", 3);
  owner.set("replay", 2);
  EXPECT_FLOAT_EQ(scale(), 2);
  owner.release("replay");  // the intro still runs
  EXPECT_FLOAT_EQ(scale(), 3);
  owner.set("replay", 4);
  owner.set("intro", 1.6f);  // a writer setting again becomes the latest
  EXPECT_FLOAT_EQ(scale(), 1.6f);
  owner.release("intro");
  EXPECT_FLOAT_EQ(scale(), 4);
  owner.release("replay");
  EXPECT_FLOAT_EQ(scale(), 1);
  owner.release("replay");  // giving back twice changes nothing
  EXPECT_FLOAT_EQ(owner.current(), 1);
}

TEST_F(TimeScaleTest, ClearingGivesEveryScaleBack) {
  owner.set("intro", 3);
  owner.set("levelUpResult", 3);
  owner.clearAll();
  EXPECT_FLOAT_EQ(scale(), 1);
  owner.release("intro");  // a writer that ends later finds nothing to give back
  owner.set("replay", 0.5f);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
}

}  // namespace
