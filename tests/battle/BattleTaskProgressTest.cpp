/*
 * Plays several battles in one session and checks that the progress of the daily tasks is reported
 * once for each battle. Session sets up the task table and the day's tasks, fight() takes a battle
 * to its end, and answerLeave() delivers the server's reply for its kind. The reports are read
 * back from the requests sent so far, while TaskManager holds the running totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "battle/BattleLoader.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/TaskMessages.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

namespace {

constexpr int kKillTask = 1, kPlayTask = 2;

// A logged-in player with a kill task and a play task of the day, playing battle after battle
// from the map's entry through the loading and the intro.
struct Session : Loader {
  // The task table is set before InitTaskData(), and the day's entries, both starting at 0, are
  // added after it.
  Session() {
    BattleCallbacks_getModule();
    std::string table = "id\ttaskType\tnameId\tcondition{conditionId,targetId,targetType,srcType,srcId,value}\n";
    for (auto [id, condition] : {std::pair{kKillTask, E_TaskCondition_KillCard}, std::pair{kPlayTask, E_TaskCondition_UseCard}}) {
      // The last column packs the six condition fields in the header's order, so the final 50 is
      // the value. It lies above the totals of 8 and 7 reached below.
      table += std::to_string(id) + "\t" + std::to_string(E_TaskType_Daily) + "\t9000" + std::to_string(id) + "\t" +
               std::to_string(condition) + ",0,0,0,0,50\n";
    }
    setTable(h, "task", table);
    TaskManager& tasks = TaskManager_getModule();
    tasks.InitTaskData();
    tasks.initDailyTaskDB({{.BaseID = kKillTask, .Flag = 0, .Value = 0},
                           {.BaseID = kPlayTask, .Flag = 0, .Value = 0}});
  }
  // A battle with the given kills and plays, up to its end, which sends the leave request.
  void fight(BattleKind kind, int kills, int plays) {
    enter(kind);
    load();
    // An arena battle gets the answer to its loading-over request before the hand-over; an offline
    // one goes straight on.
    if (kind == BattleKind::Arena) h.deliver(_MSG_RESP_ONLINE_PVP_LOADING_OVER, {0});
    handOver();
    for (int i = 0; i < kills; ++i) engine.addKill({E_CardType_Soldier, 101, E_CardType_Soldier, 102});
    for (int i = 0; i < plays; ++i) engine.addUse({E_CardType_Soldier, 101});
    engine.endBattle(E_BattleResult_Victory);
  }
  void answerLeave(BattleKind kind) {
    if (kind == BattleKind::Arena) {
      h.deliver(replyFrame(Msg_Resp_OnlinePvpLeave{}));
    } else {
      h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE,
                encodeHostResponse(MSG_RESP_PVE_DUNGEON_LEAVE{.Score = 1, .WorldID = 7, .DungeonID = 1001}));
    }
  }
  // Both answers came (the second one late), then the player leaves through the settlement.
  void answerLeaveTwice(BattleKind kind) {
    answerLeave(kind);
    answerLeave(kind);
    continueFromSettlement(h);
  }
  // The list covers the whole session in sending order, so expectations grow from battle to
  // battle.
  std::vector<std::pair<int, int>> reported() {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : sentRequests<Msg_Request_Update_Daily_Task>(h.net())) {
      out.emplace_back(s.request.BaseID, s.request.Value);
    }
    return out;
  }
};

TEST(BattleTaskProgress, EveryBattleOfASessionIsCountedOnceWhateverItsKind) {
  Session s;
  s.fight(BattleKind::Offline, 2, 3);
  s.answerLeaveTwice(BattleKind::Offline);
  // The second answer to the same leave adds no further entry.
  EXPECT_EQ(s.reported(), (std::vector<std::pair<int, int>>{{kKillTask, 2}, {kPlayTask, 3}}));

  s.fight(BattleKind::Arena, 1, 4);
  s.answerLeaveTwice(BattleKind::Arena);
  s.fight(BattleKind::Offline, 5, 0);
  s.answerLeave(BattleKind::Offline);
  // The last battle had no plays, so it reports only its 5 kills and no play entry of 0.
  EXPECT_EQ(s.reported(), (std::vector<std::pair<int, int>>{
                              {kKillTask, 2}, {kPlayTask, 3}, {kKillTask, 1}, {kPlayTask, 4}, {kKillTask, 5}}));
  const auto& daily = TaskManager_getModule().DailyTaskDB;
  // The totals add up the three battles: 2 + 1 + 5 kills and 3 + 4 + 0 plays.
  EXPECT_EQ(daily[0].Value, 8);
  EXPECT_EQ(daily[1].Value, 7);
}

}  // namespace
