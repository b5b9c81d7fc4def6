#include <gtest/gtest.h>

#include <string>

#include "host/BattleEngine.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MapPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "support/ServerSends.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kWorld = 7, kDungeon = 1001;

// The player drags the card of a hand slot from its button onto a map point.
void dragCard(Harness& h, int slot, Point mapPoint) {
  BattleEngine& engine = BattleEngine::instance();
  const std::string card = "cardsLayout.btnCards" + std::to_string(slot);
  auto button = h.widget("BattlePanel", card);
  const Size size = button->getContentSize();
  const Point from = button->convertToWorldSpace({size.width / 2, size.height / 2});
  const Point to = engine.getScreenPosFromAwryPos(engine.getLookAwryPosition(mapPoint));
  ASSERT_TRUE(h.touchAt("BattlePanel", card, TouchEventType::began, from));
  ASSERT_TRUE(h.touchAt("BattlePanel", card, TouchEventType::moved, to));
  ASSERT_TRUE(h.touchAt("BattlePanel", card, TouchEventType::ended, to));
}

// A whole offline card duel, from the battle entry to the settlement, driven by the engine
// stand-in: the loading, the intro, the hand, one card played, a tower falling, the end, the
// leave request and its answer.
class OfflineBattle : public testing::Test {
 protected:
  void SetUp() override {
    // The login load has loaded the battle's modules.
    BattleCallbacks_getModule();
    std::string soldiers = "id\ticon\tUseMana\tGroupNum\tIdleTime\tFallTime\tEmployTime\n";
    for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28}) {
      soldiers += std::to_string(id) + "\ts" + std::to_string(id) + ".png\t3\t1\t200\t500\t1000\n";
    }
    setTable(h, "soldier", soldiers);
    setTable(h, "dungeon", "id\tnameId\trewardBoxIcon\n1001\t700\t3\n");
    h.host().texts().texts[700] = "Green Valley";
    // The dungeon's battle: a duel against eight soldiers, the player starting with full mana.
    std::string opponent;
    for (int id = 21; id <= 28; ++id) opponent += (opponent.empty() ? "1," : ";1,") + std::to_string(id) + ",1";
    setTable(h, "dungeonSetup",
             "id\tDungeonType\tCDMRSpdScale\tIsCardCycle[]\tMaxMana[]\tInitialMana[]\tManaRecoverSpeed[]\t"
             "CardInfos1{CardType,BaseID,Lvl}\tSendHeartbead\n"
             "1001\t1\t100\t1;1\t10;10\t10;5\t1000;2800\t" + opponent + "\t1\n");
    // The player data: "Hero" at server time 50000, whose deck is eight soldiers.
    Msg_Resp_PlayerDataBase player;
    player.ServerTime = 50'000;
    player.Name = "Hero";
    player.FormationDBs.resize(MAX_FORMATION_NUM);
    for (int id = 11; id <= 18; ++id) {
      player.FormationDBs[0].Type.push_back(E_CardType_Soldier);
      player.FormationDBs[0].ID.push_back(static_cast<uint32_t>(id));
    }
    h.deliver(login_replies::playerData(player));
    engine.at(20, [this] { engine.towerFalls(1, E_SpecialObject_Tower2); });
    engine.at(30, [this] { engine.endBattle(E_BattleResult_Victory); });
  }
  // The battle entry of the world map.
  void enter() { DungenPvePanel_getModule().enterDungeon(kWorld, kDungeon); }
  template <class Done>
  bool runUntil(Done done, double limit) {
    for (double t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      h.frame(kFrame);
    }
    return done();
  }

  Harness h{server_sends::playerFromServer()};
  HeadlessBattleEngine& engine = h.host().battle();
};

TEST_F(OfflineBattle, FromTheLoadingScreenToTheSettlement) {
  enter();
  ASSERT_TRUE(h.shown("BattleLoadingPanel"));

  // Loading, then the intro with its banner.
  ASSERT_TRUE(runUntil([&] { return h.shown("BattleBegin"); }, 10));
  EXPECT_FALSE(h.shown("BattleLoadingPanel"));
  EXPECT_TRUE(engine.loaded());
  EXPECT_FALSE(MapPanel_getModule().isShowNow());
  EXPECT_EQ(h.widget("BattleBegin", "beginNode.panelBegin1.BgName.LabelBeginName")->getText(),
            "Green Valley");
  EXPECT_EQ(h.widget("BattleBegin", "beginNode.panelBegin2.blue.labelName2")->getText(), "Hero");

  // The towers activate and the HUD takes over with the opening hand.
  ASSERT_TRUE(runUntil([&] { return h.shown("BattlePanel"); }, 5));
  EXPECT_FALSE(h.shown("BattleBegin"));
  EXPECT_EQ(engine.towerActivations().size(), 6u);
  auto card1 = h.widget("BattlePanel", "cardsLayout.btnCards1");
  ASSERT_TRUE(runUntil([&] { return BattleDataTest_getModule().getCardIndex(1, 4) > 0 && card1->isVisible(); }, 3));
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCards" + std::to_string(slot) +
                                             ".sptCards")->getTexture().empty())
        << slot;
  }

  // A card is dragged onto the own half; the engine confirms it and its unit is spawned.
  dragCard(h, 1, {25, 325});
  ASSERT_TRUE(runUntil([&] { return !engine.spawns().empty(); }, 1));
  ASSERT_EQ(engine.plays().size(), 1u);
  EXPECT_TRUE(engine.plays()[0].accepted);
  EXPECT_EQ(engine.spawns()[0].side, 0);

  // A tower falls, then the battle ends and the leave request goes out.
  ASSERT_TRUE(runUntil([&] { return engine.ended(); }, 40));
  EXPECT_EQ(BattleDataTest_getModule().getCrownTowerDestroyedNum(), 1);
  const auto leave = sentRequests<Msg_Request_Pve_Dungeon_Leave>(h.net());
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_TRUE(leave[0].wellFormed);
  EXPECT_EQ(leave[0].request.Score, E_BattleResult_Victory - 1);
  EXPECT_EQ(leave[0].request.EnemySocre, 1);

  // The answer updates the dungeon and opens the settlement with its chest.
  MSG_RESP_PVE_DUNGEON_LEAVE answer{.Score = 1, .WorldID = kWorld, .DungeonID = kDungeon,
                                    .ObtainExp = 30, .Len = 1};
  answer.RewardInfo = {{.Type = 1, .BaseID = 0, .Num = 120}};
  h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE, encodeHostResponse(answer));
  EXPECT_EQ(DungeonDataManager_getModule().getDungeonScore(kDungeon), 1);
  ASSERT_TRUE(runUntil([&] { return h.shown("SettlementPanel"); }, 3));
  EXPECT_TRUE(h.widget("SettlementPanel", "panelSettlement.NodeVictory")->isVisible());
  EXPECT_EQ(h.widget("SettlementPanel", "panelSettlement.labelNum3")->getText(), "+30");
  EXPECT_TRUE(h.widget("SettlementPanel", "panelSettlement.btnBox")->isVisible());
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout")->isVisible());
}

}  // namespace
