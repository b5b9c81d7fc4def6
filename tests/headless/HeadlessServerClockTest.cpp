#include <gtest/gtest.h>

#include <cstdint>

#include "support/Harness.h"
#include "support/WireTimes.h"

namespace {

// The server clock runs in whole seconds with the host's frames from the value set, and stops
// at the end of the wire's range.
TEST(HeadlessServerClock, RunsWithTheHostsFramesFromTheValueSetAndStopsAtTheEnd) {
  struct Case {
    int64_t set;
    float after;  // seconds of frames
    int64_t reads;
  };
  for (const Case& c : {Case{1000, 0.9f, 1000}, Case{1000, 1.0f, 1001}, Case{1000, 90.5f, 1090},
                        Case{kWireMax - 1, 5, kWireMax}, Case{kWireMax, 1, kWireMax}, Case{kWireMin, 3, kWireMin + 3}}) {
    SCOPED_TRACE(testing::Message() << c.set << " after " << c.after);
    Harness h;
    h.frame(0.25f);  // set in the middle of the run
    h.host().player().serverTime = c.set;
    EXPECT_EQ(h.host().player().getServerTime(), c.set);
    h.frame(c.after);
    EXPECT_EQ(h.host().player().getServerTime(), c.reads);
  }
}

TEST(HeadlessServerClock, SettingItAgainStartsItFromTheNewValue) {
  Harness h;
  h.host().player().serverTime = 5000;
  h.frame(4);
  EXPECT_EQ(h.host().player().getServerTime(), 5004);
  h.host().player().serverTime = 5000;  // back: the same value again restarts it
  EXPECT_EQ(h.host().player().getServerTime(), 5000);
  h.frame(0.5f);
  h.host().player().serverTime += 10;  // whole seconds count from here
  h.frame(0.6f);
  EXPECT_EQ(h.host().player().getServerTime(), 5010);
  h.frame(0.4f);
  EXPECT_EQ(h.host().player().getServerTime(), 5011);
  h.host().player().serverTime.hold();
  h.frame(10);
  EXPECT_EQ(h.host().player().getServerTime(), 5011);
}

}  // namespace
