/*
 * Runs tables of cases through two text conversions, cost lists read into ResourceCost entries and
 * seconds turned into a short elapsed time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/HeadlessTimeText.h"
#include "src/UI/ResourceCost.h"
#include "support/Harness.h"

TEST(HeadlessResourceCondition, EntriesOfThreeOrFourWholeNumbersAreKept) {
  Harness h;
  struct Case {
    std::string text, separator;
    std::vector<ResourceCost> entries;
  };
  // Each entry stands or falls alone: 12345678901 doesn't fit in 32 bits and its entry is dropped,
  // while 2:0:-3 after it is kept. A fourth number is accepted but not stored, as in 6:2001:3:0.
  const std::vector<Case> cases = {
      {"1:0:500", ",", {{1, 0, 500}}},
      {"4:101:1,6:2001:3:0", ",", {{4, 101, 1}, {6, 2001, 3}}},
      {"4:101:1;1:0:5", ";", {{4, 101, 1}, {1, 0, 5}}},
      {"", ",", {}},
      {"1:0", ",", {}},
      {"1:0:5:0:9", ",", {}},
      {"a:b:c,1:0:x,:0:1,1::1", ",", {}},
      {"1:0:12345678901,2:0:-3", ",", {{2, 0, -3}}},
      {"1:0:5,,2:0:6,", ",", {{1, 0, 5}, {2, 0, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readResourceList(StaticDataManager::instance().formatToResourceCondition(c.text, c.separator)),
              c.entries);
  }
}

TEST(HeadlessTimeText, TheLargestWholeUnit) {
  // Units are cut off, not rounded: 3599 seconds are one short of an hour and read "59 min".
  // Negative times read as zero.
  const std::vector<std::pair<long long, std::string>> cases = {
      {-5, "0 s"}, {0, "0 s"}, {59, "59 s"}, {60, "1 min"}, {3599, "59 min"}, {3600, "1 h"}, {86399, "23 h"},
      {86400, "1 d"}, {10 * 86400 + 5, "10 d"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(elapsedTimeText(seconds), text) << seconds;
}
