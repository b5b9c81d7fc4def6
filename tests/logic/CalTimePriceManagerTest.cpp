#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "src/Logic/CalTimePriceManager.h"
#include "src/StaticDB/StaticDBManager.h"
#include "support/Harness.h"

namespace {

// A free first minute, then a credit a minute up to an hour, then a credit per ten minutes up
// to a day.
constexpr const char* kSlices = "60\t60\t1\r\n3600\t60\t0\r\n86400\t600\t0\r\n";

void loadRevivePrice(Harness& h, const std::string& text) {
  h.host().staticDB().files["res/game_data/revive_price.csv"] = text;
  ASSERT_TRUE(StaticDBManager_getModule().loadDBFileByIndex());
}

}  // namespace

TEST(CalTimePriceManager, PricesTheRemainingTimeSliceBySlice) {
  struct Case {
    int64_t seconds, credits;
  };
  const Case cases[] = {{-5, 0}, {0, 0},     {30, 0},      {60, 0},      {61, 1},       {120, 1},
                        {121, 2}, {3600, 59}, {3601, 60}, {86400, 197}, {500000, 197}};
  for (const char* text : {kSlices, "time\tcoefficient\tisFree\r\n60\t60\t1\r\n3600\t60\t0\r\n86400\t600\t0\r\n"}) {
    Harness h;
    loadRevivePrice(h, text);
    for (const Case& c : cases) {
      EXPECT_EQ(CalTimePrice_getModule().CalcReviveTime_Credit(c.seconds), c.credits)
          << c.seconds << " s with " << text;
    }
  }
}

TEST(CalTimePriceManager, AFreeSliceHoldingTheTimeEndsTheCharge) {
  Harness h;
  loadRevivePrice(h, "60\t60\t0\r\n120\t60\t1\r\n600\t60\t0\r\n");
  EXPECT_EQ(CalTimePrice_getModule().CalcReviveTime_Credit(90), 1);
  EXPECT_EQ(CalTimePrice_getModule().CalcReviveTime_Credit(181), 1 + 2);
}

TEST(CalTimePriceManager, WithoutAUsableTableEverythingIsFree) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: never loaded
    int64_t credits;
  };
  const Case cases[] = {{"not loaded", nullptr, 0},
                        {"empty", "", 0},
                        {"a huge time is held, not overflowed", "1e300\t1\t0\r\n", 100},
                        {"a time that is no finite number is left out", "nan\t60\t0\r\ninf\t60\t0\r\n", 0}};
  for (const Case& c : cases) {
    Harness h;
    if (c.text) loadRevivePrice(h, c.text);
    EXPECT_EQ(CalTimePrice_getModule().CalcReviveTime_Credit(100), c.credits) << c.name;
  }
}

// A coefficient that is no whole number of 1 or more would divide by nothing: its slice is free,
// the slices after it are charged as usual, and the row is logged.
TEST(CalTimePriceManager, ASliceWithoutAUsableCoefficientChargesNothing) {
  struct Case {
    const char* name;
    const char* text;
    int64_t seconds, credits;
  };
  const Case cases[] = {{"zero, below the time", "60\t0\t0\r\n120\t60\t0\r\n", 100, 1},
                        {"zero, holding the time", "60\t0\t0\r\n120\t60\t0\r\n", 50, 0},
                        {"negative", "60\t-5\t0\r\n120\t60\t0\r\n", 100, 1},
                        {"a fraction below 1", "60\t0.5\t0\r\n", 30, 0},
                        {"no number", "60\tx\t0\r\n120\t60\t0\r\n", 100, 1}};
  for (const Case& c : cases) {
    Harness h;
    loadRevivePrice(h, c.text);
    EXPECT_EQ(CalTimePrice_getModule().CalcReviveTime_Credit(c.seconds), c.credits) << c.name;
    EXPECT_TRUE(h.logged("revive_price row 60 has no usable coefficient; its slice is free")) << c.name;
  }
}
