/*
 * Checks the PvE messages: how island, dungeon and arena replies are decoded, and which enter and
 * leave requests also report a mission to analytics. Reply bodies are chained together with
 * WireBytes, whose reply() turns them into a framed message. In the login lists an island without
 * a world id is dropped, while story dungeons, daily dungeons and the sub-dungeons of an activity
 * island keep every place. The mission tests run on a fixture that provides one dungeon record
 * with its name and restores the analytics setting afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "msg/WireBytes.h"
#include "src/Config.h"
#include "src/Msg/PveMessages.h"
#include "support/Harness.h"

namespace {

// One resource island, in wire order.
WireBytes& resIsland(WireBytes& w, uint16_t world, uint16_t dungeon, const std::string& name) {
  // The caller's own writer is returned, so several islands can be appended to one body. One
  // island takes 27 + MAX_NAME bytes, whether its world id is zero or not.
  return w.u16(world)
      .u16(dungeon)
      .i64(1700000000)
      .u8(2)
      .u32(450)
      .u8(1)
      .i64(0x0102030405060708)
      .str(name, MAX_NAME)
      .u8(12);
}

// One activity island whose sub-dungeons are 100 + i with scores i % 3, zeros included.
WireBytes& activeIsland(WireBytes& w, uint16_t world) {
  w.u16(world).u8(4).i64(1000).i64(2000).u8(3);
  // Place 1 gets id 0 and the others 100 + i, so the list starts 100, 0, 102.
  for (int i = 0; i < MAX_ACTIVE_SUB_DUNGEON_NUM; ++i)
    w.u16(static_cast<uint16_t>(i == 1 ? 0 : 100 + i));
  // The scores follow as a block of their own after all the ids. They run 0, 1, 2, 0 and so on,
  // which gives a score of 0 to a filled place and a score of 1 to the empty one.
  for (int i = 0; i < MAX_ACTIVE_SUB_DUNGEON_NUM; ++i) w.u8(static_cast<uint8_t>(i % 3));
  return w;
}

}  // namespace

TEST(PveMessages, ResourceIslandReplyReadsEveryFieldInWireOrder) {
  Harness h;
  WireBytes w;
  // The two bytes of 0x0203 differ, as do the eight of DestUserID, so a wrong byte order shows in
  // either.
  resIsland(w, 12, 0x0203, "Rival");
  auto decoded =
      msg::read_buffer<MSG_RESP_CREATE_RES_DUNGEON>(w.reply(_MSG_RESP_CREATE_RES_DUNGEON));
  ASSERT_TRUE(decoded.complete);
  const MSG_RES_DUNGEON_DB& island = decoded.value.ResDungeonDB;
  EXPECT_EQ(island.WorldID, 12);
  EXPECT_EQ(island.DungeonID, 0x0203);
  EXPECT_EQ(island.StartTime, 1700000000);
  EXPECT_EQ(island.Type, 2);
  EXPECT_EQ(island.Value, 450u);
  EXPECT_EQ(island.ImgType, 1);
  EXPECT_EQ(island.DestUserID, 0x0102030405060708);
  EXPECT_EQ(island.DestName, "Rival");
  EXPECT_EQ(island.DestLvl, 12);
}

// Ids and scores belong together by index. Dropping the empty place from the ids would pair every
// later id with the wrong score.
TEST(PveMessages, ActivityIslandKeepsAllSubDungeonsIdsBeforeScores) {
  Harness h;
  WireBytes w;
  activeIsland(w, 30);
  auto decoded =
      msg::read_buffer<MSG_RESP_CREATE_ACTIVE_DUNGEON>(w.reply(_MSG_RESP_CREATE_ACTIVE_DUNGEON));
  ASSERT_TRUE(decoded.complete);
  const MSG_ACTIVE_DUNGEON_DB& island = decoded.value.ActiveDungeonDB;
  EXPECT_EQ(island.WorldID, 30);
  EXPECT_EQ(island.Type, 4);
  EXPECT_EQ(island.AtivateTime, 1000);
  EXPECT_EQ(island.EndTime, 2000);
  EXPECT_EQ(island.ImgType, 3);
  ASSERT_EQ(island.DungeonID.size(), size_t(MAX_ACTIVE_SUB_DUNGEON_NUM));
  ASSERT_EQ(island.Score.size(), size_t(MAX_ACTIVE_SUB_DUNGEON_NUM));
  EXPECT_EQ(island.DungeonID[0], 100);
  EXPECT_EQ(island.DungeonID[1], 0);  // an empty place stays in its place
  // The last id shows that the list is read to its end; had it stopped early, the scores behind it
  // would be wrong too.
  EXPECT_EQ(island.DungeonID[MAX_ACTIVE_SUB_DUNGEON_NUM - 1], 100 + MAX_ACTIVE_SUB_DUNGEON_NUM - 1);
  EXPECT_EQ(island.Score[0], 0);
  EXPECT_EQ(island.Score[2], 2);
}

TEST(PveMessages, LoginIslandListsDropEmptyEntriesButKeepEveryScore) {
  Harness h;
  struct Case {
    const char* what;
    int smallWorldAt;  // index of the one small island with a world id, -1 for none
    // Same meaning for the activity islands: the index of the one with a world id, or -1 for none.
    int activeWorldAt;
  };
  for (Case c : {Case{"all empty", -1, -1}, Case{"one of each", 3, 0}}) {
    WireBytes w;
    // Dungeon i gets the id i + 1 and the score i % 2, so every other score is zero and has to
    // survive.
    for (int i = 0; i < MAX_DUNGEON_NUM; ++i) w.u16(static_cast<uint16_t>(i + 1)).u8(i % 2);
    for (int i = 0; i < MAX_SMALL_PVE_DUNGEON_NUM; ++i) {
      // A dungeon id without a world id is still an empty entry.
      w.u16(i == c.smallWorldAt ? 70 : 0).u16(static_cast<uint16_t>(500 + i)).u8(1);
    }
    // An island with world id 0 still carries a type, times and sub-dungeons here. The world id
    // alone decides whether the entry is stored.
    for (int i = 0; i < MAX_ACTIVE_DUNGEON_NUM; ++i) activeIsland(w, i == c.activeWorldAt ? 31 : 0);
    auto decoded = msg::read_buffer<MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW>(
        w.reply(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW));
    ASSERT_TRUE(decoded.complete) << c.what;
    const auto& v = decoded.value;
    ASSERT_EQ(v.DungeonDBs.size(), size_t(MAX_DUNGEON_NUM)) << c.what;
    // The ids count from 1, so the last entry holds MAX_DUNGEON_NUM only if no entry was lost.
    EXPECT_EQ(v.DungeonDBs.back().BaseID, MAX_DUNGEON_NUM);
    EXPECT_EQ(v.DungeonDBs[1].Score, 1);
    // One index decides for both lists, which works because the rows set both to -1 or neither. A
    // row with just one kind of island would need separate checks.
    if (c.smallWorldAt < 0) {
      EXPECT_TRUE(v.SmallPveDungeonDBs.empty());
      EXPECT_TRUE(v.ActiveDungeonDBs.empty());
    } else {
      ASSERT_EQ(v.SmallPveDungeonDBs.size(), 1u);
      EXPECT_EQ(v.SmallPveDungeonDBs[0].WorldID, 70);
      // The island came from place 3, hence 500 + 3. It moves to the front of the list but keeps
      // its own fields.
      EXPECT_EQ(v.SmallPveDungeonDBs[0].DungeonID, 503);
      ASSERT_EQ(v.ActiveDungeonDBs.size(), 1u);
      EXPECT_EQ(v.ActiveDungeonDBs[0].WorldID, 31);
    }
  }
}

TEST(PveMessages, LoginResourceIslandsDropEmptyEntriesDailyDungeonsKeepZeros) {
  Harness h;
  WireBytes w;
  // Only the entries 2 and 5 have a world id, 82 and 85. They end up at the indexes 0 and 1 in the
  // same order.
  for (int i = 0; i < MAX_RES_DUNGEON_NUM; ++i)
    resIsland(w, i == 2 || i == 5 ? uint16_t(80 + i) : 0, 9, "x");
  // The daily dungeons lie behind all the islands, so reading 601 first also shows that the
  // dropped islands were consumed in full.
  for (int i = 0; i < MAX_DAILY_DUNGEON_NUM; ++i) w.u16(i == 0 ? 601 : 0);
  auto decoded = msg::read_buffer<MSG_RESP_PLAYER_DATA_RES_DUNGEON>(
      w.reply(_MSG_RESP_PLAYER_DATA_RES_DUNGEON));
  ASSERT_TRUE(decoded.complete);
  ASSERT_EQ(decoded.value.ResDungeonDBs.size(), 2u);
  EXPECT_EQ(decoded.value.ResDungeonDBs[0].WorldID, 82);
  EXPECT_EQ(decoded.value.ResDungeonDBs[1].WorldID, 85);
  ASSERT_EQ(decoded.value.DoneDailyDungeonDBs.size(), size_t(MAX_DAILY_DUNGEON_NUM));
  EXPECT_EQ(decoded.value.DoneDailyDungeonDBs[0], 601);
  EXPECT_EQ(decoded.value.DoneDailyDungeonDBs[1], 0);
}

TEST(PveMessages, OnlineArenaLeaveReadsTheChestSlotInPlace) {
  Harness h;
  // The chest lies between the medal and the soul change without a header of its own. It takes 4 +
  // 2 + 1 + 8 = 15 bytes, and ModifySoul is right only if exactly these are read.
  const Message reply = WireBytes()
                            .u8(1)
                            .u8(3)
                            .i32(-25)
                            .u32(0xA1B2C3D4)
                            .u16(4)
                            .u8(6)
                            .i64(1234567890123)
                            .i32(40)
                            .reply(_MSG_RESP_ONLINE_PVP_LEAVE);
  auto decoded = msg::read_buffer<Msg_Resp_OnlinePvpLeave>(reply);
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.Score, 1);
  EXPECT_EQ(decoded.value.EnemySocre, 3);
  EXPECT_EQ(decoded.value.ModifyMedal, -25);
  EXPECT_EQ(decoded.value.ArenaTreasureDB.ID, 0xA1B2C3D4u);
  EXPECT_EQ(decoded.value.ArenaTreasureDB.BaseID, 4);
  EXPECT_EQ(decoded.value.ArenaTreasureDB.ArenaLvl, 6);
  // The time does not fit in 32 bits, so a shortened read would change it.
  EXPECT_EQ(decoded.value.ArenaTreasureDB.UnlockTime, 1234567890123);
  EXPECT_EQ(decoded.value.ModifySoul, 40);
}

TEST(PveMessages, PvpIslandRecordNestsItsResources) {
  Harness h;
  const Message message = WireBytes()
                              .u16(1)
                              .u16(2)
                              .u16(3)
                              .u16(4)
                              .i64(-5)
                              .u8(6)
                              .str("Foe", MAX_NAME)
                              .i64(7)
                              .i32(8)
                              .i32(9)
                              .i32(10)
                              .i32(11)
                              .i32(12)
                              .reply(0);
  // The record is read on its own by type through read_record, and so the frame above is given the
  // id 0.
  const auto [island, complete] = msg::read_record<MSG_PVP_DUNGEON_DB>(message);
  EXPECT_TRUE(complete);
  EXPECT_EQ(island.PosY, 3);
  EXPECT_EQ(island.DestUserID, -5);
  EXPECT_EQ(island.DestName, "Foe");
  EXPECT_EQ(island.CreateTime, 7);
  // The four resources follow CreateTime as the values 8 to 11. Both records have a field called
  // Reserved: 11 is the last of the resources, 12 the island's own.
  EXPECT_EQ(island.ResDB.Gold, 8);
  EXPECT_EQ(island.ResDB.Reserved, 11);
  EXPECT_EQ(island.Reserved, 12);
}

// The PvE enter and leave writers report missions, named by the dungeon's name text.
class PveMissionAnalytics : public ::testing::Test {
 protected:
  // config() is shared with the other tests, so its setting is saved before a test changes it.
  // Members are initialised in the order they are declared, so the harness already exists here,
  // and it still exists when the destructor puts the value back.
  PveMissionAnalytics() : saved_(config().isNeedAnalytics) {
    // The name is found in two steps: dungeon 301 leads to nameId 9001, and that to the text. The
    // table holds just this record, so 999 finds nothing.
    h.host().staticData().tables["dungeon"] = {
        std::make_shared<FieldRecord>(FieldRecord{{"id", "301"}, {"nameId", "9001"}})};
    h.host().texts().texts[9001] = "The First Battle";
  }
  ~PveMissionAnalytics() override { config().isNeedAnalytics = saved_; }

  Harness h;

 private:
  bool saved_;
};

// Three things are needed for a report: analytics on, world id 0 and a static record. Each row
// after the first breaks exactly one of them.
TEST_F(PveMissionAnalytics, EnterBeginsAMissionForAStoryDungeonOnly) {
  struct Case {
    const char* what;
    bool analytics;
    int32_t world;
    uint16_t dungeon;
    bool reported;
  };
  for (Case c : {Case{"story dungeon", true, 0, 301, true}, Case{"island", true, 5, 301, false},
                 Case{"analytics off", false, 0, 301, false},
                 Case{"no static record", true, 0, 999, false}}) {
    config().isNeedAnalytics = c.analytics;
    // All rows share one harness, so missions and requests of the row before have to be cleared.
    h.host().analytics().missionsBegun.clear();
    h.net().clearSent();
    msg::write_buffer(Msg_Request_Pve_Dungeon_Enter{.WorldID = c.world, .DungeonID = c.dungeon});
    // The request goes out in every row; a mission that is not reported must not hold it back.
    EXPECT_EQ(h.net().sent().size(), 1u) << c.what;
    EXPECT_EQ(h.host().analytics().missionsBegun, c.reported
                                                      ? std::vector<std::string>{"The First Battle"}
                                                      : std::vector<std::string>{})
        << c.what;
    EXPECT_TRUE(h.host().analytics().missionsCompleted.empty()) << c.what;
  }
}

// A story dungeon, with world id 0, is reported whatever the score. An island is reported only
// when the score is above the enemy's: 1 to 0 counts, 0 to 0 and 1 to 1 do not.
TEST_F(PveMissionAnalytics, LeaveCompletesAMissionForAStoryDungeonOrAWin) {
  struct Case {
    const char* what;
    bool analytics;
    int32_t world;
    uint16_t dungeon;
    int32_t score;
    uint16_t enemyScore;
    bool reported;
  };
  for (Case c : {Case{"story dungeon lost", true, 0, 301, 0, 3, true},
                 Case{"island won", true, 5, 301, 1, 0, true},
                 Case{"island lost", true, 5, 301, 0, 0, false},
                 Case{"island, score not above the enemy's", true, 5, 301, 1, 1, false},
                 Case{"analytics off", false, 0, 301, 1, 0, false},
                 Case{"no static record", true, 0, 999, 1, 0, false}}) {
    config().isNeedAnalytics = c.analytics;
    h.host().analytics().missionsCompleted.clear();
    h.net().clearSent();
    msg::write_buffer(Msg_Request_Pve_Dungeon_Leave{
        .Score = c.score, .EnemySocre = c.enemyScore, .WorldID = c.world, .DungeonID = c.dungeon});
    EXPECT_EQ(h.net().sent().size(), 1u) << c.what;
    EXPECT_EQ(
        h.host().analytics().missionsCompleted,
        c.reported ? std::vector<std::string>{"The First Battle"} : std::vector<std::string>{})
        << c.what;
    // The list of begun missions is not cleared in this loop, so the check covers all the rows so
    // far.
    EXPECT_TRUE(h.host().analytics().missionsBegun.empty()) << c.what;
  }
}
