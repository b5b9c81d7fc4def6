/*
 * Builds activity replies byte by byte and checks what msg::read_buffer makes of them. Lists
 * travel as a count plus a fixed number of slots, all of them on the wire, so the tests fill every
 * slot and then check that the count only decides how many entries are kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "msg/WireBytes.h"
#include "src/Msg/ActivityMessages.h"
#include "support/Harness.h"

namespace {

// One activity slot with the given counts; its rows and rewards are numbered by place so that a
// misplaced read shows.
void activity(WireBytes& w, int a, uint8_t rowCount, uint8_t rewardCount) {
  // Both counts are only written as bytes; the loops below fill every row and reward slot
  // regardless, as the layout demands.
  w.u8(static_cast<uint8_t>(9 + a)).u16(static_cast<uint16_t>(100 + a)).i64(1000 + a).i64(2000 + a);
  w.str("ui/act_" + std::to_string(a) + ".png", MAX_ACTIVITIES_ICON_LEN).u8(rowCount);
  for (int r = 0; r < msg::kRowsPerActivity; ++r) {
    w.u16(static_cast<uint16_t>(a * 100 + r))
        .u16(static_cast<uint16_t>(7000 + r))
        .u32(50)
        .u32(0xFFFFFF00u + r)
        .u8(0);
    w.u8(rewardCount);
    // The id encodes its place: activity 0, row 9, reward 0 gives 90, which the check on the last
    // row expects as (10 - 1) * 10.
    for (int k = 0; k < msg::kRewardsPerRow; ++k)
      w.reward(1, static_cast<uint16_t>(a * 100 + r * 10 + k), 5);
  }
}

// One row: six fields and two reward slots.
constexpr size_t kRowBytes = 2 + 2 + 4 + 4 + 1 + 1 + msg::kRewardsPerRow * kRewardBytes;
// Type, title id, two times, icon and row count, then the rows.
constexpr size_t kActivityBytes =
    1 + 2 + 8 + 8 + MAX_ACTIVITIES_ICON_LEN + 1 + msg::kRowsPerActivity * kRowBytes;

}  // namespace

TEST(ActivityMessages, PageIsReadAsFiveActivitiesOfTenRowsOfTwoRewards) {
  Harness h;
  struct Case {
    uint8_t pageLen;
    uint8_t firstRows;
    uint8_t rewards;
    size_t activities, rows, rowRewards;
  };
  // The last case claims more than the slots hold: 9 activities, 250 rows and 7 rewards are cut to
  // 5, 10 and 2.
  for (Case c : {Case{0, 0, 0, 0, 0, 0}, Case{2, 3, 1, 2, 3, 1}, Case{9, 250, 7, 5, 10, 2}}) {
    WireBytes w;
    w.u8(c.pageLen);
    for (int a = 0; a < msg::kActivitiesPerPage; ++a)
      activity(w, a, a == 0 ? c.firstRows : 0, c.rewards);
    w.u8(1);
    // The 2 stands for the page length and the End byte around the slots.
    ASSERT_EQ(w.size(), 2 + msg::kActivitiesPerPage * kActivityBytes);
    auto decoded = msg::read_buffer<MSG_RESP_ACTIVITIES_INFO>(w.reply(msg::kActivitiesInfoReplyId));
    ASSERT_TRUE(decoded.complete) << int(c.pageLen);
    EXPECT_EQ(decoded.value.End, 1);  // read behind all slots, whatever the counts
    ASSERT_EQ(decoded.value.ActivitiesDB.size(), c.activities);
    if (c.activities == 0) continue;
    const MSG_ACTIVITIES_DB& first = decoded.value.ActivitiesDB[0];
    EXPECT_EQ(first.Type, 9);
    EXPECT_EQ(first.TitleID, 100);
    EXPECT_EQ(first.BeginTime, 1000);
    EXPECT_EQ(first.EndTime, 2000);
    EXPECT_EQ(first.Icon, "ui/act_0.png");
    ASSERT_EQ(first.ListDB.size(), c.rows);
    const MSG_ACTIVITIES_LIST_DB& lastRow = first.ListDB.back();
    EXPECT_EQ(lastRow.Mark, 7000 + c.rows - 1);
    EXPECT_EQ(lastRow.NeedNum, 50u);
    EXPECT_EQ(lastRow.CurrNum, 0xFFFFFF00u + c.rows - 1);
    ASSERT_EQ(lastRow.Reward.size(), c.rowRewards);
    EXPECT_EQ(lastRow.Reward[0].BaseID, (c.rows - 1) * 10);
    const MSG_ACTIVITIES_DB& second = decoded.value.ActivitiesDB[1];
    EXPECT_EQ(second.TitleID, 101);
    // Its ten rows are filled on the wire, but its count is 0.
    EXPECT_TRUE(second.ListDB.empty());
  }
}

TEST(ActivityMessages, RewardClaimReplyKeepsTheFirstLenOfEightRewards) {
  Harness h;
  WireBytes w;
  w.u8(0).u8(7).u8(1).u8(2);
  // All eight slots are sent although the count before them is 2.
  for (int i = 0; i < msg::kRewardsPerClaim; ++i) w.reward(3, static_cast<uint16_t>(i + 1), 100);
  auto decoded = msg::read_buffer<MSG_RESP_OBTAIN_ACTIVITIES_REWARD>(
      w.reply(msg::kObtainActivitiesRewardReplyId));
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.ActivitiesType, 7);
  EXPECT_EQ(decoded.value.Idx, 1);
  ASSERT_EQ(decoded.value.Reward.size(), 2u);
  EXPECT_EQ(decoded.value.Reward[1].BaseID, 2);
}

TEST(ActivityMessages, UpdateCarriesAUint16MarkAndAUint32Value) {
  Harness h;
  // Read as signed, Mark would come back as -2 and miss 0xFFFE.
  auto decoded = msg::read_buffer<MSG_RESP_ACTIVITIES_UPDATE>(
      WireBytes().u16(0xFFFE).u32(0xFFFFFFF0u).reply(msg::kActivitiesUpdateId));
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.Mark, 0xFFFE);
  EXPECT_EQ(decoded.value.Value, 0xFFFFFFF0u);
}
