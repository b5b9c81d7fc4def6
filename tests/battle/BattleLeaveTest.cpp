/*
 * Checks how a finished battle is left: the HUD sends the request that fits the kind of battle,
 * and the answer updates the records and opens the settlement after a delay. The helper struct
 * plays a battle up to the sent request, so a test begins at the point where an answer is awaited.
 * Without an answer a time-out opens the settlement from the battle's own result. An answer that
 * cannot be read counts as none and keeps the wait going. The last test covers the detection
 * state, which has its own leave and start requests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SettlementPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

namespace {

constexpr float kFrame = 0.05f;
constexpr int kWorld = 7, kDungeon = 1001;
const std::string kSettlement = "SettlementPanel";

enum class Kind { Dungeon, Arena, Friendship, CoOperative };

// A battle that has just ended with a result; the battle end asks the HUD to leave.
struct Ended {
  explicit Ended(Kind kind, int result = E_BattleResult_Victory, int crowns = 3) {
    BattleSetupBuilder setup;
    int world = kWorld, dungeon = kDungeon;
    // The commas keep all three assignments under the one condition.
    if (kind == Kind::Arena) setup.arena(), world = 0, dungeon = PVP_DUNGEON_BASEID;
    if (kind == Kind::Friendship) {
      setup.dungeon(FRIENDSHIP_DUNGEON_BASEID);
      world = 0, dungeon = FRIENDSHIP_DUNGEON_BASEID;
    }
    if (kind == Kind::CoOperative) setup.coOperative();
    setup.install(h.host());
    setTable(h, "dungeon", "id\tnameId\trewardBoxIcon\n1001\t1\t3\n");
    // A won mine takes this time as its new start, which is where the 5000 in the island cases
    // comes from.
    h.host().player().serverTime = 5000;
    BattlePanelTest_setEnterDungeonInfo(world, dungeon);
    startBattle(h.host());
    // Counted after the start, because initialising the card data sets the crowns back to 0.
    for (int i = 0; i < crowns; ++i) BattleDataTest_getModule().addCrownTowerDestroyedNum();
    // The result must be set before the leave is requested, since the request carries the score
    // made from it.
    h.host().battle().endBattle(result);
    BattlePanelTest_getModule().requestLeaveBattle();
  }
  void run(double seconds) {
    // Same frame stepping as the game loop: 1.75 seconds are 35 frames, and the margin absorbs
    // rounding in the sum.
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  void answerPve(MSG_RESP_PVE_DUNGEON_LEAVE reply) {
    h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE, encodeHostResponse(reply));
  }
  std::string text(const std::string& path) {
    return h.widget(kSettlement, "panelSettlement." + path)->getText();
  }
  bool visible(const std::string& path) {
    return h.widget(kSettlement, "panelSettlement." + path)->isVisible();
  }

  Harness h;
};

MSG_RESP_PVE_DUNGEON_LEAVE pveWin(int worldId = kWorld) {
  // Len has to agree with the number of entries in RewardInfo. The score of 1 stands for a win,
  // and a lost battle answers 0.
  MSG_RESP_PVE_DUNGEON_LEAVE reply{.Score = 1, .WorldID = static_cast<uint16_t>(worldId),
                                   .DungeonID = kDungeon, .ObtainExp = 40, .Len = 2};
  reply.RewardInfo = {{.Type = 1, .BaseID = 0, .Num = 300}, {.Type = 4, .BaseID = 11, .Num = 2}};
  return reply;
}

TEST(BattleLeave, EachKindSendsItsRequestWithTheScoreAndTheCrowns) {
  struct Case {
    Kind kind;
    bool arena, friendship, pve;
  };
  // The co-operative battle shares the dungeon's request. For each kind the other lists must be
  // empty, so a request sent twice or to the wrong place is noticed.
  for (const Case c : {Case{Kind::Arena, true, false, false}, Case{Kind::Friendship, false, true, false},
                       Case{Kind::CoOperative, false, false, true}, Case{Kind::Dungeon, false, false, true}}) {
    const int kind = static_cast<int>(c.kind);
    Ended e(c.kind, E_BattleResult_Victory, 3);
    // The score sent is the result's enumerator less one.
    const int score = E_BattleResult_Victory - 1;
    const auto arena = sentRecords<MSG_REQUEST_ONLINE_PVP_LEAVE>(e.h.net());
    ASSERT_EQ(arena.size(), c.arena ? 1u : 0u) << kind;
    if (c.arena) {
      EXPECT_EQ(arena[0].first.Score, score);
      // The crowns travel in the EnemySocre field.
      EXPECT_EQ(arena[0].first.EnemySocre, 3);
    }
    const auto friendship = sentRecords<MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE>(e.h.net());
    ASSERT_EQ(friendship.size(), c.friendship ? 1u : 0u) << kind;
    if (c.friendship) {
      EXPECT_EQ(friendship[0].first.Score, score);
      EXPECT_EQ(friendship[0].first.EnemySocre, 0) << "a friendship battle sends no crowns";
    }
    const auto pve = sentRequests<Msg_Request_Pve_Dungeon_Leave>(e.h.net());
    ASSERT_EQ(pve.size(), c.pve ? 1u : 0u) << kind;
    if (c.pve) {
      EXPECT_TRUE(pve[0].wellFormed);
      EXPECT_EQ(pve[0].request.Score, score);
      EXPECT_EQ(pve[0].request.EnemySocre, 3);
    }
    // The battle ended before the last ten seconds: the end image shows.
    EXPECT_TRUE(e.h.widget("BattlePanel", "midCountDownLayer")->isVisible()) << kind;
  }
}

TEST(BattleLeave, AWonDungeonUpdatesTheRecordsOfItsIslandAndSettlesAfterTheDelay) {
  struct Case {
    int islandType;
    bool smallLeft, activityLeft;
    int mineDungeon;
    int64_t mineStart;
  };
  // A win removes the record that belongs to the island's type and leaves the others. A mine is
  // kept but changes hands: its dungeon goes from 33 to 0 and its start becomes the server time.
  // The plain dungeon type touches none of the three.
  const Case cases[] = {
      {eIslandType_SMALL_PVE, false, true, 33, 0},
      {eIslandType_Active, true, false, 33, 0},
      {eIslandType_Resource, true, true, 0, 5000},
      {eIslandType_PVE, true, true, 33, 0},
  };
  for (const Case& c : cases) {
    Ended e(Kind::Dungeon);
    DungeonDataManager& dungeons = DungeonDataManager_getModule();
    // All three kinds of record are stored for world 7, so the island's type alone decides which
    // one the answer changes.
    MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW islands;
    islands.SmallPveDungeonDBs.push_back({.WorldID = kWorld, .DungeonID = kDungeon});
    islands.ActiveDungeonDBs.push_back({.WorldID = kWorld});
    dungeons.setPVEDungeonInfo(islands);
    dungeons.setResourceDungeonInfo({{.WorldID = kWorld, .DungeonID = 33, .StartTime = 0}});
    // The island the battle was entered from (the records share one world here).
    e.h.host().map().island(kWorld)->kind = c.islandType;

    e.answerPve(pveWin());
    // The score and the records are in place as soon as the answer arrives, before the settlement
    // shows.
    EXPECT_EQ(dungeons.getDungeonScore(kDungeon), 1) << c.islandType;
    EXPECT_TRUE(dungeons.isDungeonDone(kDungeon)) << c.islandType;
    EXPECT_EQ(dungeons.smallPveDungeons().empty(), !c.smallLeft) << c.islandType;
    EXPECT_EQ(dungeons.activityDungeons().empty(), !c.activityLeft) << c.islandType;
    EXPECT_EQ(dungeons.getResourceDungeonInfo(kWorld)->DungeonID, c.mineDungeon) << c.islandType;
    EXPECT_EQ(dungeons.getResourceDungeonInfo(kWorld)->StartTime, c.mineStart) << c.islandType;

    // Checked on both sides: the settlement is still closed at 1.75 seconds and open at 1.85.
    e.run(1.75);
    EXPECT_FALSE(e.h.shown(kSettlement)) << c.islandType;
    e.run(0.1);
    ASSERT_TRUE(e.h.shown(kSettlement)) << c.islandType;
    EXPECT_EQ(e.text("labelNum3"), "+40");
    EXPECT_TRUE(e.visible("btnBox")) << "a won dungeon with rewards offers its chest";
    EXPECT_EQ(SettlementPanel_getModule().rewardInfo().size(), 2u);
  }
}

TEST(BattleLeave, ALostDungeonKeepsItsIslandAndShowsNoChest) {
  Ended e(Kind::Dungeon, E_BattleResult_Failed, 0);
  MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW islands;
  islands.SmallPveDungeonDBs.push_back({.WorldID = kWorld, .DungeonID = kDungeon});
  DungeonDataManager_getModule().setPVEDungeonInfo(islands);
  auto reply = pveWin();
  // The rewards stay in the answer, so the hidden chest below follows from the lost score and not
  // from an empty reward list.
  reply.Score = 0;
  e.answerPve(reply);
  // A lost island stays on the map to be tried again.
  EXPECT_FALSE(DungeonDataManager_getModule().smallPveDungeons().empty());
  EXPECT_FALSE(DungeonDataManager_getModule().isDungeonDone(kDungeon));
  e.run(2);
  ASSERT_TRUE(e.h.shown(kSettlement));
  EXPECT_FALSE(e.visible("btnBox"));
  EXPECT_TRUE(e.visible("NodeFail"));
  EXPECT_TRUE(e.visible("panelLose"));
}

TEST(BattleLeave, AnArenaAnswerHandsTheChestOnAndShowsTrophiesAndSoul) {
  struct Case {
    uint16_t chestKind;
    int medals;
    const char* trophies;
    bool chestShown;
  };
  // A chest of kind 0 means no chest: none is stored and the button stays hidden. Trophies carry
  // their sign, and zero is written "+0".
  for (const Case c : {Case{4, -12, "-12", true}, Case{0, 0, "+0", false}}) {
    Ended e(Kind::Arena);
    e.h.deliver(replyFrame(Msg_Resp_OnlinePvpLeave{
        .ModifyMedal = c.medals, .ArenaTreasureDB = {.ID = 90, .BaseID = c.chestKind, .ArenaLvl = 2},
        .ModifySoul = 5}));
    // The chest is handed over on arrival, so it is not lost if the settlement is never reached.
    EXPECT_EQ(ChestManager_getModule().getArenaTreasureNum(), c.chestShown ? 1 : 0);
    // The arena's delay is shorter than the dungeon's: still closed at 1.45 seconds, open at 1.55.
    e.run(1.45);
    EXPECT_FALSE(e.h.shown(kSettlement));
    e.run(0.1);
    ASSERT_TRUE(e.h.shown(kSettlement));
    EXPECT_EQ(e.text("labelNum"), c.trophies);
    EXPECT_EQ(e.text("labelNum2"), "+5");
    EXPECT_FALSE(e.visible("sptExp"));
    EXPECT_EQ(e.visible("btnBox"), c.chestShown) << c.chestKind;
  }
}

TEST(BattleLeave, AFriendshipAnswerShowsTheResultAlone) {
  Ended e(Kind::Friendship);
  e.h.deliver(replyFrame(Msg_Resp_FriendShipDungeonLeave{.Score = 1, .EnemySocre = 0}));
  e.run(1.6);
  ASSERT_TRUE(e.h.shown(kSettlement));
  // This answer carries no trophies, soul, experience or chest, so their widgets must be hidden
  // instead of showing zeros.
  for (const char* hidden : {"sptTrophy", "sptSoul", "sptExp", "btnBox"}) {
    EXPECT_FALSE(e.visible(hidden)) << hidden;
  }
}

TEST(BattleLeave, WithoutAnAnswerTheSettlementShowsTheResultAndALateAnswerOpensNothing) {
  Ended e(Kind::Dungeon);
  e.h.host().texts().texts[55171] = "No answer";
  // Half a second short of the time-out nothing may show. The next 0.6 seconds go 0.1 past it.
  e.run(config().requestTimeoutSeconds - 0.5);
  EXPECT_FALSE(e.h.shown(kSettlement));
  e.run(0.6);
  ASSERT_TRUE(e.h.shown(kSettlement));
  ASSERT_FALSE(e.h.host().toasts().toasts.empty());
  EXPECT_EQ(e.h.host().toasts().toasts.back().text, "No answer");
  // No answer has named a winner, so the victory comes from the result the battle ended with. The
  // rewards are unknown, and the chest stays hidden.
  EXPECT_TRUE(e.visible("NodeVictory"));
  EXPECT_FALSE(e.visible("btnBox"));
  // Closed before the late answer arrives, since a settlement that is still open could not show
  // whether it was opened again.
  e.h.tap(kSettlement, "panelSettlement.btnConfirm");
  ASSERT_FALSE(e.h.shown(kSettlement));

  e.answerPve(pveWin());
  // Longer than the delay of 1.8 seconds or so after a normal answer, so a settlement opened by
  // the late one would have appeared.
  e.run(3);
  EXPECT_EQ(DungeonDataManager_getModule().getDungeonScore(kDungeon), 1) << "the records follow";
  EXPECT_FALSE(e.h.shown(kSettlement)) << "a late answer reopens nothing";
}

// An answer that cannot be read changes nothing and is no answer: the leave goes on waiting, and
// the whole answer after it settles the battle.
TEST(BattleLeave, AnUnreadableAnswerLeavesTheLeaveWaitingForTheWholeOne) {
  MSG_RESP_PVE_DUNGEON_LEAVE tooMany = pveWin();
  tooMany.Len = MAX_DUNGEON_REWARD_NUM + 1;
  // Resized to match Len, so the frame is complete and the one thing wrong with it is a count
  // above the maximum.
  tooMany.RewardInfo.resize(tooMany.Len);
  const auto pve = makeFrame(_MSG_RESP_PVE_DUNGEON_LEAVE, encodeHostResponse(pveWin()));
  // The chest kind is not 0, so the whole answer stores one chest and the check can tell it from
  // an unread answer.
  const auto arena = replyFrame(
      Msg_Resp_OnlinePvpLeave{.ArenaTreasureDB = {.ID = 90, .BaseID = 4, .ArenaLvl = 2}});
  const auto friendship = replyFrame(Msg_Resp_FriendShipDungeonLeave{.Score = 1});
  struct Case {
    Kind kind;
    std::vector<std::vector<uint8_t>> unreadable;
    std::vector<uint8_t> whole;
    std::function<bool()> recorded;  // what the whole answer keeps, if anything
  };
  const std::vector<Case> cases = {
      {Kind::Dungeon, cutCopies(pve), pve,
       [] { return DungeonDataManager_getModule().getDungeonScore(kDungeon) == 1; }},
      {Kind::Dungeon,
       {makeFrame(_MSG_RESP_PVE_DUNGEON_LEAVE, encodeHostResponse(tooMany))},
       pve,
       [] { return DungeonDataManager_getModule().getDungeonScore(kDungeon) == 1; }},
      {Kind::Arena, cutCopies(arena), arena,
       [] { return ChestManager_getModule().getArenaTreasureNum() == 1; }},
      {Kind::Friendship, cutCopies(friendship), friendship, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(c.unreadable.empty());
    for (const auto& bad : c.unreadable) {
      // Each bad frame gets its own battle, so the records start empty and the leave is awaited
      // anew.
      Ended e(c.kind);
      e.h.deliver(bad);
      // A friendship answer keeps no record, so its function is empty and the check is passed
      // over.
      EXPECT_TRUE(!c.recorded || !c.recorded());
      EXPECT_TRUE(BattlePanelTest_getModule().isLeaveAwaited());
      e.h.deliver(c.whole);
      EXPECT_TRUE(!c.recorded || c.recorded());
      EXPECT_FALSE(BattlePanelTest_getModule().isLeaveAwaited());
      // Three seconds cover the delay of every kind. The empty toast list then shows that the
      // answer, not the time-out, opened the settlement.
      e.run(3);
      EXPECT_TRUE(e.h.shown(kSettlement));
      EXPECT_TRUE(e.h.host().toasts().toasts.empty()) << "no time-out's toast";
    }
  }
}

TEST(BattleLeave, LeavingTheDetectionStateReturnsToTheMapAndItsStartAnswerReadiesTheBattle) {
  Harness h;
  BattlePanelTest& hud = BattlePanelTest_getModule();
  // The leave request is made from the detection state and must clear it, as checked after the
  // request.
  hud.setDetectState(true);
  hud.show(true);
  hud.requestLeaveDetect();
  const auto sent = sentRecords<MSG_REQUEST_DUNGEON_LEAVE_DETECTION>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].second);
  EXPECT_FALSE(hud.getDetectState());
  // The last entry is the current state, since the host records each change in order.
  EXPECT_EQ(h.host().game().gameStates.back(), GameStateType::MainDisplay);
  EXPECT_FALSE(h.shown("BattlePanel"));
  EXPECT_TRUE(MapPanel_getModule().isShowNow());

  // The start request takes its world from here, so 12 must come back in WorldID.
  hud.setWorldId(12);
  hud.requestEnterBattleFromDetect();
  ASSERT_EQ(sentRecords<MSG_REQUEST_DETECTION_BATTLE_START>(h.net()).size(), 1u);
  EXPECT_EQ(sentRecords<MSG_REQUEST_DETECTION_BATTLE_START>(h.net())[0].first.WorldID, 12);
  // Registered by name, so that the answers delivered below reach the panel's callback.
  h.net().RegisterMsgHandler(_MSG_RESP_DETECTION_BATTLE_START, "BattlePanel_NetCallback");
  // Leaving has cleared the state, so it is set again. Otherwise the final check would hold
  // without the answer doing anything.
  hud.setDetectState(true);
  // A first byte other than 0 is a refusal and must not ready the battle. The 0 that follows
  // readies it exactly once.
  h.deliver(_MSG_RESP_DETECTION_BATTLE_START, {1});
  EXPECT_EQ(h.host().battle().readyBattleCalls, 0);
  h.deliver(_MSG_RESP_DETECTION_BATTLE_START, {0});
  EXPECT_EQ(h.host().battle().readyBattleCalls, 1);
  EXPECT_FALSE(hud.getDetectState());
}

}  // namespace
