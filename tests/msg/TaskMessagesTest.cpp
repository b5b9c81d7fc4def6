/*
 * Task and achievement replies are written byte by byte with WireBytes, turned into a message by
 * reply() and decoded with msg::read_buffer. Arrays are on the wire at full capacity, and the
 * count in front of each trims the decoded list. The fields behind those arrays, the main task
 * above all, show whether the reader consumed them whole. The last test covers small replies and a
 * message that is cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "msg/WireBytes.h"
#include "src/Msg/TaskMessages.h"
#include "support/Harness.h"

namespace {

// One task record is 7 bytes: 2 + 1 + 4. It returns the writer it was given, so a call can be
// chained like the writer's own methods.
WireBytes& task(WireBytes& w, uint16_t baseId, uint8_t flag, int32_t value) {
  return w.u16(baseId).u8(flag).i32(value);
}

}  // namespace

TEST(TaskMessages, LoginAchievementDataReadsEveryArrayWholeWhateverTheCounts) {
  Harness h;
  struct Case {
    uint8_t values, finished, daily, activity;
  };
  // Zero, mixed and oversized counts over the same amount of data; 255 has to be cut to each
  // array's capacity.
  for (Case c : {Case{0, 0, 0, 0}, Case{2, 1, 3, 10}, Case{255, 255, 255, 255}}) {
    WireBytes w;
    w.u8(c.values);
    // Marks count up from 1 while values count down from -1, so entry 1 is mark 2 with value -2
    // and a lost sign shows.
    for (int i = 0; i < MAX_ACHIEVEMENT_MARK_NUM; ++i)
      w.u16(static_cast<uint16_t>(i + 1)).i32(-(i + 1));
    w.u8(c.finished);
    for (int i = 0; i < MAX_ACHIEVEMENT_MARK_NUM; ++i) w.u16(static_cast<uint16_t>(1000 + i));
    task(w, 42, 1, 7);
    w.u8(c.daily);
    for (int i = 0; i < MAX_DAILY_TASK_NUM; ++i) task(w, static_cast<uint16_t>(200 + i), 0, i);
    w.u8(c.activity);
    for (int i = 0; i < MAX_ACTIVITY_TASK_NUM; ++i)
      task(w, static_cast<uint16_t>(300 + i), 1, 10 * i);
    auto decoded = msg::read_buffer<Msg_Resp_play_data_achievement>(
        w.reply(_MSG_RESP_PLAYER_DATA_ACHIEVEMENT));
    ASSERT_TRUE(decoded.complete) << int(c.values);
    const auto& v = decoded.value;
    ASSERT_EQ(v.AchievementDBs.size(), std::min<size_t>(c.values, MAX_ACHIEVEMENT_MARK_NUM));
    ASSERT_EQ(v.FinishedID.size(), std::min<size_t>(c.finished, MAX_ACHIEVEMENT_MARK_NUM));
    ASSERT_EQ(v.DailyTaskDB.size(), std::min<size_t>(c.daily, MAX_DAILY_TASK_NUM));
    ASSERT_EQ(v.ActivityTaskDB.size(), std::min<size_t>(c.activity, MAX_ACTIVITY_TASK_NUM));
    // The main task sits behind both full achievement arrays.
    EXPECT_EQ(v.MainTask.BaseID, 42);
    EXPECT_EQ(v.MainTask.Flag, 1);
    EXPECT_EQ(v.MainTask.Value, 7);
    if (c.values > 1) {
      EXPECT_EQ(v.AchievementDBs[1].Mark, 2);
      EXPECT_EQ(v.AchievementDBs[1].Value, -2);
    }
    if (c.finished > 0) {
      EXPECT_EQ(v.FinishedID[0], 1000);
    }
    if (c.activity > 0) {
      // The ids run on from 300, so with 10 entries kept the last is 309.
      EXPECT_EQ(v.ActivityTaskDB.back().BaseID, 300 + v.ActivityTaskDB.size() - 1);
    }
  }
}

// A completed id of 0 marks the refusal, yet the task record behind it is still there and must be
// read.
TEST(TaskMessages, RefusedMainTaskClaimStillCarriesTheCurrentTask) {
  Harness h;
  WireBytes w;
  w.u16(0);
  task(w, 43, 0, 250);
  auto decoded = msg::read_buffer<Msg_Resp_Task_Complete>(w.reply(_MSG_RESP_TASK_COMPLETE));
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.CompleteTaskID, 0);
  EXPECT_EQ(decoded.value.TaskDB.BaseID, 43);
  EXPECT_EQ(decoded.value.TaskDB.Value, 250);
}

TEST(TaskMessages, ResetDailyTaskKeepsTheFirstCountOfTheNewList) {
  Harness h;
  WireBytes w;
  // The whole array follows, but just its first two entries, 50 and 51, belong to the new list.
  w.u8(2);
  for (int i = 0; i < MAX_DAILY_TASK_NUM; ++i) task(w, static_cast<uint16_t>(50 + i), 0, 0);
  auto decoded = msg::read_buffer<Msg_Resp_ResetDailyTask>(w.reply(_MSG_RESP_RESET_DAILY_TASK));
  ASSERT_TRUE(decoded.complete);
  ASSERT_EQ(decoded.value.DailyTaskDB.size(), 2u);
  EXPECT_EQ(decoded.value.DailyTaskDB[1].BaseID, 51);
}

// The mark is int32 in the update but uint16 in the login data; vitality rewards are a uint32 mask.
TEST(TaskMessages, SmallRepliesKeepTheirOwnWidths) {
  Harness h;
  auto update = msg::read_buffer<Msg_Resp_achievement_updata>(
      WireBytes().i32(70000).i32(-4).reply(_MSG_RESP_ACHIEVEMENT_UPDATE));
  ASSERT_TRUE(update.complete);
  // 70000 does not fit 16 bits; cut to uint16 it would read 4464.
  EXPECT_EQ(update.value.Mark, 70000);
  EXPECT_EQ(update.value.Value, -4);

  auto vitality = msg::read_buffer<Msg_Resp_ActivityRewardReceive>(
      WireBytes().u8(0).u32(0b10011).reply(_MSG_RESP_ACTIVITY_REWARD_RECEIVE));
  ASSERT_TRUE(vitality.complete);
  EXPECT_EQ(vitality.value.ActivityTaskRewardNum, 0b10011u);

  auto claim = msg::read_buffer<Msg_Resp_achievement_complete>(
      WireBytes().u8(1).u16(0x0708).reply(_MSG_RESP_ACHIEVEMENT_COMPLETE));
  ASSERT_TRUE(claim.complete);
  EXPECT_EQ(claim.value.Ret, 1);
  EXPECT_EQ(claim.value.BaseID, 0x0708);

  // One byte short of the value: incomplete.
  Message cut = WireBytes().u16(5).i32(6).reply(_MSG_RESP_UPDATE_DAILY_TASK);
  // The frame was built before the cut, so its length still says 10 while 9 bytes remain. The
  // reader has to notice the missing byte from the data itself.
  cut.bytes.pop_back();
  EXPECT_FALSE(msg::read_buffer<Msg_Resp_Update_Daily_Task>(cut).complete);
}
