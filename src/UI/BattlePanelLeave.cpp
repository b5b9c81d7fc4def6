// Leaving a battle: the leave request of each battle kind, its answers and the detection state.

#include <algorithm>
#include <string>
#include <vector>

#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeMapPanel.h"
#include "host/NetWorker.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/Enum.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SettlementPanel.h"
#include "src/UI/Story/StoryManager.h"

namespace {

constexpr const char* kNetCallback = "BattlePanel_NetCallback";
constexpr float kPveSettlementDelay = 1.8f, kOnlineSettlementDelay = 1.5f;

void log(const std::string& line) { GameHost::instance().cclog("battle leave: " + line); }

std::vector<T_RewardInfo> rewardsOf(const MSG_RESP_PVE_DUNGEON_LEAVE& reply) {
  std::vector<T_RewardInfo> rewards;
  // Len comes with the message and may not exceed the record array: a Len of 12 with an array of
  // 10 would copy 10 rewards.
  const size_t count = std::min<size_t>(reply.Len, reply.RewardInfo.size());
  for (size_t i = 0; i < count; ++i) {
    const HostRewardRecord& r = reply.RewardInfo[i];
    rewards.push_back({.Type = r.Type, .BaseID = r.BaseID, .Num = r.Num, .Reserved = r.Reserved});
  }
  return rewards;
}

}  // namespace

void BattlePanelTest::requestLeaveBattle() {
  // An effect that is already on screen is not started again.
  if (!midCountDownLayer_->isVisible()) playMidCountDownEffect(0);
  BattleEngine& engine = BattleEngine::instance();
  // The engine's result is one higher than the score: result 2 is sent as score 1, the value
  // leaveAnswered treats as a win.
  const int score = engine.getBattleResult() - 1;
  const int crowns = BattleDataTest_getModule().getCrownTowerDestroyedNum();
  // The arena is recognised by its dungeon id, and any other online PvP battle counts as a
  // friendship battle. Everything else, the co-operative battle included, leaves through the PvE
  // request.
  if (BattleTool_IsOnlinePVP() && dungeonId_ == PVP_DUNGEON_BASEID) {
    NetManager_getModule().sendMsg(MSG_REQUEST_ONLINE_PVP_LEAVE{.Score = score, .EnemySocre = crowns});
  } else if (BattleTool_IsOnlinePVP()) {
    NetManager_getModule().sendMsg(MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE{.Score = score, .EnemySocre = 0});
  } else {
    // Registered before the request is written, so that the handler is in place when the answer
    // comes.
    NetWorker::instance().RegisterMsgHandler(_MSG_RESP_PVE_DUNGEON_LEAVE, kNetCallback);
    msg::write_buffer(Msg_Request_Pve_Dungeon_Leave{.Score = score,
                                                    .EnemySocre = static_cast<uint16_t>(crowns),
                                                    .WorldID = worldId_,
                                                    .DungeonID = static_cast<uint16_t>(dungeonId_)});
  }
  // The answer is awaited: without it the settlement opens after the request time-out.
  leaveWait_.start([] { BattlePanelTest_getModule().leaveTimedOut(); });
}

void BattlePanelTest::leaveTimedOut() {
  log("no answer to the leave request: the settlement shows the result alone");
  SettlementPanel& settlement = SettlementPanel_getModule();
  // Each value is set explicitly, because the panel would otherwise show what an earlier battle
  // left in it.
  settlement.setRewardInfo({});
  settlement.setThrophies(0, false);
  settlement.setSoul(0, false);
  settlement.setExp(0, false);
  settlement.setBoxType(0);
  settlement.setDungeonId(0);
  settlement.show(true);
}

void BattlePanelTest::showSettlementAfter(float seconds) {
  // On the HUD's clock, so that a paused engine holds it back.
  runOnPanel(seconds, [] { SettlementPanel_getModule().show(true); });
}

// Routes the battle's answers by message id. The three leave answers share one handler, and the
// flag passed to receiveEmoticon tells it which of two message types to read.
void BattlePanelTest::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_PVE_DUNGEON_LEAVE:
    case _MSG_RESP_ONLINE_PVP_LEAVE:
    case _MSG_RESP_FRIENDSHIP_DUNGEON_LEAVE:
      leaveAnswered(msgId, message);
      return;
    case _MSG_RESP_ONLINE_PVP_PVP_SEND_EMOTICON:
      receiveEmoticon(message, false);
      return;
    case _MSG_RESP_DOUBLE_PVP_SEND_EMOTICON:
      receiveEmoticon(message, true);
      return;
    case _MSG_RESP_DETECTION_BATTLE_START: {
      const auto* reply = message.as<MSG_RESP_DETECTION_BATTLE_START>();
      // The battle starts only on a readable answer with Ret 0; otherwise the detection state
      // stays as it is and the player can ask again.
      if (reply && reply->Ret == 0) {
        isDetect_ = false;
        BattleEngine::instance().readyBattle();
      }
      return;
    }
    default:
      return;  // the PvP dungeon leave answer among them: nothing to do
  }
}

// Handles the three kinds of leave answer in the same order: take the reply, update the player's
// records, then fill and open the settlement if the reply was still awaited. After a time-out
// leaveTimedOut has already opened the panel, so the last step is left out.
void BattlePanelTest::leaveAnswered(int msgId, const Message& message) {
  SettlementPanel& settlement = SettlementPanel_getModule();
  // A late answer (after the time-out opened the settlement) still updates the records.
  if (msgId == _MSG_RESP_PVE_DUNGEON_LEAVE) {
    const auto answer = leaveWait_.take<MSG_RESP_PVE_DUNGEON_LEAVE>(message, kNetCallback);
    if (!answer) return;
    const bool awaited = answer->awaited;
    const MSG_RESP_PVE_DUNGEON_LEAVE& reply = answer->reply;
    TaskManager_getModule().battleTaskData();
    DungeonDataManager& dungeons = DungeonDataManager_getModule();
    dungeons.modifyDungeonScore(reply.DungeonID, reply.Score);
    if (awaited) {
      settlement.setRewardInfo(rewardsOf(reply));
      // Capped before the conversion to a signed int: 3000000000 becomes 2147483647 instead of a
      // negative number.
      settlement.setExp(static_cast<int>(std::min<uint32_t>(reply.ObtainExp, INT32_MAX)), true);
      settlement.setThrophies(0, false);
      settlement.setSoul(0, false);
      settlement.setDungeonId(reply.DungeonID);
    }
    // Score 1 is a win. The island's type decides what happens to its entry: small PvE and active
    // islands are removed, and a resource island is marked as the player's.
    if (reply.Score == 1) {
      dungeons.insertDoneDailyDungeonDBs(reply.DungeonID);
      switch (NativeMapPanel::instance().getIslandType(reply.WorldID)) {
        case eIslandType_SMALL_PVE:
          dungeons.removeSmallPVEDungeonInfo(reply.WorldID);
          break;
        case eIslandType_Active:
          dungeons.removeActiveDungeonInfo(reply.WorldID);
          break;
        case eIslandType_Resource:
          dungeons.setResourceDungeonMine(reply.WorldID);
          break;
        default:
          break;
      }
    }
    // A late answer must neither start a story nor open the settlement a second time.
    if (!awaited) return;
    StoryManager& stories = StoryManager_getModule();
    // nextStory is asked for the one trigger that fits the score, and true means that a story took
    // over. A score other than 0 or 1 asks for none and goes straight to the settlement.
    if ((reply.Score == 1 && stories.nextStory(E_StoryTriggerType_BattleWin)) ||
        (reply.Score == 0 && stories.nextStory(E_StoryTriggerType_BattleFail))) {
      return;  // the story's end opens the settlement
    }
    showSettlementAfter(kPveSettlementDelay);
    return;
  }

  if (msgId == _MSG_RESP_ONLINE_PVP_LEAVE) {
    const auto answer = leaveWait_.take<Msg_Resp_OnlinePvpLeave>(message, kNetCallback);
    if (!answer) return;
    const bool awaited = answer->awaited;
    const Msg_Resp_OnlinePvpLeave& reply = answer->reply;
    TaskManager_getModule().battleTaskData();
    const auto& chest = reply.ArenaTreasureDB;
    // Added before the awaited check, so the chest of a late answer still reaches the player's
    // records.
    ChestManager_getModule().addArenaTreasure(
        {.ID = chest.ID, .BaseID = chest.BaseID, .ArenaLvl = chest.ArenaLvl, .UnlockTime = chest.UnlockTime});
    if (!awaited) return;
    settlement.setRewardInfo({});
    settlement.setThrophies(reply.ModifyMedal, true);
    settlement.setSoul(reply.ModifySoul, true);
    settlement.setExp(0, false);
    settlement.setDungeonId(0);
    settlement.setBoxType(chest.BaseID);
    showSettlementAfter(kOnlineSettlementDelay);
    return;
  }

  // Only the friendship answer is left at this point, since netCallback passes on just three ids.
  // It changes no records, so a late one is dropped entirely.
  const auto answer = leaveWait_.take<Msg_Resp_FriendShipDungeonLeave>(message, kNetCallback);
  if (!answer || !answer->awaited) return;
  settlement.setRewardInfo({});
  settlement.setThrophies(0, false);
  settlement.setSoul(0, false);
  settlement.setExp(0, false);
  settlement.setBoxType(0);
  settlement.setDungeonId(0);
  showSettlementAfter(kOnlineSettlementDelay);
}

// ---- The detection state ----

void BattlePanelTest::requestLeaveDetect() {
  // No answer is awaited: the flag is cleared and the map comes back as soon as the request is
  // handed over.
  NetManager_getModule().sendMsg(MSG_REQUEST_DUNGEON_LEAVE_DETECTION{}, true);
  isDetect_ = false;
  GameHost::instance().setGameState(GameStateType::MainDisplay);
  show(false);
  MapPanel_getModule().show(true, true);
}

void BattlePanelTest::requestEnterBattleFromDetect() {
  // isDetect_ stays set here; netCallback clears it and readies the battle once the server agrees.
  NetManager_getModule().sendMsg(MSG_REQUEST_DETECTION_BATTLE_START{.WorldID = worldId_});
}
