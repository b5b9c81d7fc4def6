#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "msg/WireBytes.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/TaskMessages.h"
#include "support/Harness.h"

namespace {

// One request as its sender fills it, and what must go out: message id, sequence id, the
// fields in order and width, and whether the send flag is set.
struct RequestCase {
  std::string_view table;
  std::function<void()> send;
  uint16_t id;
  bool flag;
  WireBytes fields;
};

template <class M>
RequestCase request(M filled, uint16_t id, bool flag, WireBytes fields) {
  return {M::kName, [filled] { msg::write_buffer(filled); }, id, flag, std::move(fields)};
}

std::vector<RequestCase> gameRequests() {
  using W = WireBytes;
  return {
      // PvE and PvP. The enter request alone writes the world id as int32, for world 0 too.
      request(Msg_Request_Pve_Dungeon_Enter{.WorldID = 0, .DungeonID = 301},
              _MSG_REQUEST_PVE_DUNGEON_ENTER, true, W().i32(0).u16(301)),
      request(Msg_Request_Pve_Dungeon_Enter{.WorldID = 0x0102, .DungeonID = 7},
              _MSG_REQUEST_PVE_DUNGEON_ENTER, true, W().i32(0x0102).u16(7)),
      // World and dungeon ids stay off the wire of the leave request.
      request(
          Msg_Request_Pve_Dungeon_Leave{.Score = 1, .EnemySocre = 2, .WorldID = 9, .DungeonID = 12},
          _MSG_REQUEST_PVE_DUNGEON_LEAVE, true, W().i32(1).u16(2)),
      request(MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON{.WorldID = 44},
              _MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON, true, W().u16(44)),
      request(
          Msg_Request_Double_Match_Pvp{
              .WorldID = 3, .DungeonID = 4, .MatchType = 5, .DestUserID = -2},
          _MSG_REQUEST_DOUBLE_MATCH_PVP, true, W().u16(3).u16(4).u8(5).i64(-2)),
      request(Msg_Request_Cancel_Double_Match_Pvp{.DungeonID = 4},
              _MSG_REQUEST_CANCEL_DOUBLE_MATCH_PVP, true, W().u16(4)),
      request(MSG_REQUEST_DOUBLE_PVP_LOADING_OVER{}, _MSG_REQUEST_DOUBLE_PVP_LOADING_OVER, true,
              W()),
      request(Msg_Request_Double_Pvp_Send_Emoticon{.Idx = 6}, _MSG_REQUEST_DOUBLE_PVP_SEND_EMOTICON,
              true, W().u8(6)),
      request(Msg_Request_Online_Pvp_Send_Emoticon{.Idx = 3}, _MSG_REQUEST_ONLINE_PVP_SEND_EMOTICON,
              true, W().u8(3)),

      // Chests, shop, payment, month cards and sign-in.
      request(Msg_Request_Draw{.Type = 3, .DrawID = 0x01020304, .CostType = 2}, _MSG_REQUEST_DRAW,
              false, W().u8(3).u32(0x01020304).u8(2)),
      request(Msg_Request_UnlockArenaTreasure{.TreasureID = 77}, _MSG_REQUEST_UNLOCK_ARENA_TREASURE,
              true, W().u32(77)),
      request(Msg_Request_Shop_Buy{.ID = 515}, _MSG_REQUEST_SHOP_BUY, false, W().u16(515)),
      request(Msg_Request_MysteryShop_Info{}, _MSG_REQUEST_MYSTERYSHOP_INFO, true, W()),
      request(Msg_Request_MysteryShopRefresh{}, _MSG_REQUEST_MYSTERYSHOP_REFRESH, false, W()),
      request(Msg_Request_MysteryShop_Buy{.Idx = 1, .Num = 4}, _MSG_REQUEST_MYSTERYSHOP_BUY, false,
              W().u8(1).u8(4)),
      // Filled with a code alone: user and server 0, the channel from the number 0, the code.
      request(Msg_Request_Gift_Receive{.Code = "GIFT-2024"}, _MSG_REQUEST_GIFT_RECEIVE, false,
              W().i64(0).i32(0).str("0", MAX_CANNEL_LEN).str("GIFT-2024", MAX_GIFT_CODE_LEN)),
      request(Msg_Request_MonthCardInfo{}, _MSG_REQUEST_MONTHCARD_INFO, true, W()),
      request(Msg_Request_MonthCardRecv{.Type = 2}, _MSG_REQUEST_MONTHCARD_RECV, false, W().u8(2)),
      request(Msg_Request_MonthSigningInfo{}, _MSG_REQUEST_MONTHSIGNING_INFO, true, W()),
      request(Msg_Request_MonthSigning{}, _MSG_REQUEST_MONTHSIGNING, true, W()),
      request(Msg_Request_MonthSigningFill{.SigningIdx = 5}, _MSG_REQUEST_MONTHSIGNING_FILL, true,
              W().u8(5)),
      request(Msg_Request_LastsLoginRewardInfo{}, _MSG_REQUEST_LASTSLOGIN_REWARD_INFO, true, W()),
      request(Msg_Request_LastsLoginRewardReceive{.Day = -1},
              _MSG_REQUEST_LASTSLOGIN_REWARD_RECEIVE, false, W().i32(-1)),

      // Tasks, achievements, vitality.
      request(Msg_Request_Task_Complete{}, _MSG_REQUEST_TASK_COMPLETE, false, W()),
      request(Msg_Request_Daily_Task_Complete{.TaskID = 8}, _MSG_REQUEST_DAILY_TASK_COMPLETE, false,
              W().u16(8)),
      request(Msg_Request_Update_Daily_Task{.BaseID = 9, .Value = -3},
              _MSG_REQUEST_UPDATE_DAILY_TASK, true, W().u16(9).i32(-3)),
      request(Msg_Request_ResetDailyTask{.BaseID = 10}, _MSG_REQUEST_RESET_DAILY_TASK, false,
              W().u16(10).u8(0)),
      request(Msg_Request_achievement_complete{.BaseID = 11}, _MSG_REQUEST_ACHIEVEMENT_COMPLETE,
              false, W().u16(11)),
      // The vitality tier goes out as int64.
      request(Msg_Request_ActivityRewardReceive{.BaseID = 5}, _MSG_REQUEST_ACTIVITY_REWARD_RECEIVE,
              false, W().i64(5)),

      // Activities, by their fixed ids.
      request(MSG_REQUEST_ACTIVITIES_INFO{}, 15401, true, W()),
      request(MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD{.ActivitiesType = 7, .Idx = 1}, 15403, true,
              W().u8(7).u8(1)),
  };
}

}  // namespace

TEST(GameRequests, EachWritesIdSequenceIdAndFieldsAndSendsWithItsFlag) {
  for (const RequestCase& c : gameRequests()) {
    Harness h;
    h.net().resetSeqID();
    h.net().getSeqID();  // the sequence id is the worker's next one, not always 1
    c.send();
    ASSERT_EQ(h.net().sent().size(), 1u) << c.table;
    EXPECT_EQ(h.net().sent()[0].payload, c.fields.request(c.id, 2)) << c.table;
    EXPECT_EQ(h.net().sent()[0].flag, c.flag) << c.table;
  }
}
