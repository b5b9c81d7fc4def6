/*
 * Calls the battle engine's callbacks by hand and checks what they change in the battle data, the
 * HUD, the map's effects and the local AIs. start() installs a set-up, sets the replay flag,
 * starts the battle and then initializes the battle logic and the duel's AI, in that order. Most
 * effects depend on the side passed in, on whether the battle is a replay and on whether the local
 * AI plays. Some tests also run frames, since effects and the settlement delay end with time.
 * Ending the battle through the engine leads to the settlement or to the leave request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "host/headless/HeadlessEffects.h"
#include "src/Config.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattleManager/DoublePveData.h"
#include "src/UI/BattleManager/InterestAISimple.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/SettlementPanel.h"
#include "src/UI/WarningPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

namespace {

// The battle data and the HUD number the own side 1, while the engine's callbacks pass 0 for it. A
// callback with side 1 therefore concerns the opponent.
constexpr int kOwn = 1;
constexpr int kClockEffect = 52, kManaEffect = 53;
constexpr float kFrame = 0.05f;

// The engine's callbacks called directly, on a started battle whose frames also run them.
class BattleCallbacksTest : public testing::Test {
 protected:
  void SetUp() override {
    BattleCallbacks_getModule();
    setTable(h, "battleChat", "id\ttextId\n1\t901\n2\t901\n3\t901\n4\t901\n5\t901\n6\t901\n");
    // GroupNum sets the squad size: card 31 brings two soldiers, card 21 one. Ids absent here,
    // such as 99, serve the tests as cards without a record.
    setTable(h, "soldier",
             "id\ticon\tUseMana\tGroupNum\tEmployTime\n"
             "11\ts11.png\t3\t1\t1000\n12\ts12.png\t2\t2\t1000\n13\ts13.png\t3\t1\t1000\n"
             "14\ts14.png\t4\t1\t1000\n15\ts15.png\t5\t1\t1000\n16\ts16.png\t6\t1\t1000\n"
             "17\ts17.png\t7\t1\t1000\n18\ts18.png\t8\t1\t1000\n"
             "21\ts21.png\t3\t1\t1000\n31\ts31.png\t3\t2\t1500\n");
    // IsHideToTarget is 1 for building 71, which lets one card test the deploy clock both for its
    // owner and for the opponent.
    setTable(h, "sceneBuild",
             "id\ticon\tUseMana\tEmployTime\tIsHideToTarget\n71\tb71.png\t4\t1000\t1\n");
  }

  // The replay flag is set before the battle starts and the AI is initialized after it, so both
  // see the final state of the set-up.
  void start(BattleSetupBuilder s, bool replay = false) {
    s.install(h.host());
    BattleDataTest_setIsReplay(replay);
    startBattle(h.host());
    BattleLogicTest_getModule().initialize();
    BattleAIData_getModule().initialize();
  }
  // Counts the effects now on the map, so one that has ended is no longer included.
  int effects(int id) const {
    const auto& all = engine.mapEffects();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [id](const auto& e) {
      return static_cast<const HeadlessEffect&>(*e).id == id;
    }));
  }
  // The other side's emoticon bubble, on the map in online battles, in the HUD otherwise.
  std::shared_ptr<HeadlessWidget> opponentBubble() {
    auto map = engine.mapLayer();
    if (map->hasChild("chatLayout")) return map->child("chatLayout")->child("destChatBubble");
    return h.widget("BattlePanel", "chatLayout.destChatBubble");
  }
  // Counts only spawns requested by card id; the engine's own scripted drops carry another source
  // and stay out.
  int spawnsById() const {
    const auto& all = engine.spawns();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& s) {
      return s.source == HeadlessBattleEngine::SpawnSource::ById;
    }));
  }

  // Has to stay above engine, which is bound to an object inside it; members are initialized in
  // the order of declaration.
  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
  BattleDataTest& data = BattleDataTest_getModule();
};

// Every case builds its own harness instead of using the fixture, because battle kind, replay flag
// and AI flag all change. A replay silences the duel's AI and the partner's AI, but the opponent's
// waves in co-op still run.
TEST(BattleCallbacks, TheLocalAIGetsTheTicksOnlyOutsideReplays) {
  struct Case {
    const char* name;
    bool laneDefence, replay, ai;
    int duelAITicks, partnerAITicks, waveTicks;
  };
  for (const Case& c : {
           Case{"duel played by the local AI", false, false, true, 1, 0, 0},
           Case{"duel replay", false, true, true, 0, 0, 0},
           Case{"co-op played by the local AI", true, false, true, 0, 1, 1},
           Case{"co-op replay", true, true, true, 0, 0, 1},
           Case{"co-op with the partner online", true, false, false, 0, 0, 1},
       }) {
    SCOPED_TRACE(c.name);
    Harness h;
    BattleCallbacks_getModule();
    BattleSetupBuilder s;
    if (c.laneDefence) s.coOperative();
    s.record().SendHeartbead = 100;  // the partner only gathers mana in this frame
    s.record().EnemyCenterTime = {11};
    // The 11 here matches the wave time above, so the single second tick further down sets off
    // both the wave and the drop.
    s.record().SpecialTimeCardInfos[0] = {2, E_CardType_Soldier, 21, 1, 11, 30, 25};
    s.install(h.host());
    BattleDataTest_setIsReplay(c.replay);
    startBattle(h.host());
    // Set after the battle starts but before the AIs are initialized, so they start with the
    // case's value.
    h.host().battle().setIsAI(c.ai);
    BattleAIData& duelAI = BattleAIData_getModule();
    duelAI.initialize();
    DoublePveData& partner = DoublePveData_getModule();
    partner.initialize();
    // The partner's tick shows as growing mana, so the value before the callbacks is kept.
    const double partnerMana = partner.getCurMana();
    InterestAISimple_getModule().initialize();
    // The duel's script hooks, counted.
    int scriptTicks = 0;
    // Hook names carry the script's number: number 2 gives BattleAI_2_Update. Defining them again
    // puts the counters in place of the script.
    const std::string script = "BattleAI_" + std::to_string(duelAI.scriptNumber()) + "_";
    globals().define<void(float)>(script + "Update", [&](float) { ++scriptTicks; });
    globals().define<void(int, bool)>(script + "SecondUpdate", [&](int, bool) { ++scriptTicks; });
    globals().define<void(int, int, int, int, int, int, int, float, float, int, int, bool)>(
        script + "SecondUpdateObjectEvent",
        [&](int, int, int, int, int, int, int, float, float, int, int, bool) { ++scriptTicks; });
    BattleCall_Update(kFrame);
    BattleCall_SecondUpdate(11);
    BattleCall_SecondUpdateObjectEvent(0, 2, 1, 1, 11, 100, 100, 0, 0, 0, 0);
    // Each of the three callbacks reaches one hook, so a ticking AI gives 3 × 1 and a silent one
    // 0.
    EXPECT_EQ(scriptTicks, 3 * c.duelAITicks);
    EXPECT_EQ(partner.getCurMana() > partnerMana, c.partnerAITicks == 1);
    // With the duel's hooks replaced by counters, a play of side 1 can only come from the co-op
    // wave.
    const auto& plays = h.host().battle().plays();
    EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.side == 1; }),
              c.waveTicks);
    const auto& spawns = h.host().battle().spawns();
    EXPECT_EQ(std::count_if(spawns.begin(), spawns.end(),
                            [](const auto& sp) {
                              return sp.source == HeadlessBattleEngine::SpawnSource::Engine;
                            }),
              1)
        << "scripted drops always fall";
  }
}

TEST_F(BattleCallbacksTest, AnOnlineDuelOfTheLocalAIAsksForEmoticonsFromSecondEleven) {
  start(BattleSetupBuilder().arena());
  BattlePanelTest_setEnterDungeonInfo(0, PVP_DUNGEON_BASEID);
  engine.setIsAI(true);  // the loading deadline passed
  BattlePanelTest_getModule().showChatLayout();
  // At 1 % a second, a few thousand seconds show one for sure; none before second 11.
  for (int i = 0; i < 3000; ++i) BattleCall_SecondUpdate(10);
  EXPECT_FALSE(opponentBubble()->isVisible());
  // The chance that 3000 tries at 1 % all fail is 0.99 to the power of 3000, less than one in a
  // trillion.
  for (int i = 0; i < 3000 && !opponentBubble()->isVisible(); ++i) BattleCall_SecondUpdate(11);
  EXPECT_TRUE(opponentBubble()->isVisible());
}

TEST_F(BattleCallbacksTest, ACardDuelWithoutAClockCountsUpOnTheSecondTick) {
  start(BattleSetupBuilder());
  BattlePanelTest& hud = BattlePanelTest_getModule();
  hud.show(true);
  BattleCall_SecondUpdate(7);
  // The label shows the second passed to the callback itself, not a remaining time.
  EXPECT_EQ(h.widget("BattlePanel", "panelTime.labelTimeEffect")->getText(), "7");
}

TEST_F(BattleCallbacksTest, CrownsStopAtThreeAndOnlyOpponentTowersCount) {
  start(BattleSetupBuilder().dungeon(301));
  // Put on the map by hand, so that the test can watch when it is taken away.
  engine.getMapLayer()->addChild(h.host().panels().createWidget(WidgetKind::Node, "AttackEffect"));
  // At 50 % a call, a hundred own towers would almost surely show a bubble if they asked for one.
  for (int i = 0; i < 100; ++i) BattleCall_CrownTowerDestroyed(0, 0, E_SpecialObject_Tower1, 0, 0);
  EXPECT_EQ(data.getCrownTowerDestroyedNum(), 0);
  EXPECT_FALSE(opponentBubble()->isVisible()) << "an own tower asks for no emoticon";
  for (int object : {E_SpecialObject_Tower1, E_SpecialObject_Tower2, E_SpecialObject_Tower1}) {
    BattleCall_CrownTowerDestroyed(1, 0, object, 0, 0);
  }
  // Three side towers leave the pointer in place; it is gone only after the home tower's fall has
  // been reported too.
  EXPECT_TRUE(engine.mapLayer()->hasChild("AttackEffect"));
  BattleCall_CrownTowerDestroyed(1, 0, E_SpecialObject_Home, 0, 0);
  // Four opponent towers have been reported by now, yet the count stays at 3.
  EXPECT_EQ(data.getCrownTowerDestroyedNum(), 3);
  // Each opponent tower asks for one at 50 %.
  for (int i = 0; i < 100 && !opponentBubble()->isVisible(); ++i) {
    BattleCall_CrownTowerDestroyed(1, 0, E_SpecialObject_Tower1, 0, 0);
  }
  EXPECT_TRUE(opponentBubble()->isVisible());
  EXPECT_FALSE(engine.mapLayer()->hasChild("AttackEffect")) << "the tutorial's pointer goes";
}

// A floating mana change leaves the map when it has played, so a long battle, one or more a card
// played, holds only those of its last seconds.
TEST_F(BattleCallbacksTest, FloatingManaChangesLeaveTheMapWhenPlayed) {
  start(BattleSetupBuilder().mana(0, 10, 9, 100000));
  // Checks the node on the map besides the effect list, since an effect could leave the list and
  // still keep its node.
  const auto onMap = [&] { return engine.mapLayer()->hasChild("effect_" + std::to_string(kManaEffect)); };
  BattleCall_PlayResourceChange(100, 200, -97);
  ASSERT_EQ(effects(kManaEffect), 1);
  EXPECT_TRUE(onMap());
  // The division is rounded down and one frame added, so the run goes past the effect's end.
  const int framesToEnd = static_cast<int>(HeadlessBattleEngine::kPlacedEffectSeconds / kFrame) + 1;
  for (int i = 0; i < framesToEnd; ++i) h.host().frame(kFrame);
  EXPECT_EQ(effects(kManaEffect), 0);
  EXPECT_FALSE(onMap());

  // Far more frames than one effect lasts, so the number on the map has settled by the end.
  for (int i = 0; i < 3000; ++i) {
    BattleCall_PlayResourceChange(100, 200, -97);
    h.host().frame(kFrame);
  }
  // Each pass places one effect and then ages them all by a frame. Those of age 1 to framesToEnd -
  // 1 frames remain, and the oldest has just left.
  EXPECT_EQ(effects(kManaEffect), framesToEnd - 1) << "those placed in the last seconds stay";
  EXPECT_TRUE(onMap());
}

TEST_F(BattleCallbacksTest, ManaGrantsStopAtTheMaximumAndFloatTheirAmount) {
  start(BattleSetupBuilder().mana(0, 10, 9, 100000));
  BattleCall_AddBattleMana(0, 0, 2, 100, 200);
  // 9 + 2 would be 11, but the maximum is 10. The floating label still shows the granted +2, not
  // the 1 that was gained.
  EXPECT_DOUBLE_EQ(data.getLeftResource(kOwn), 10);
  ASSERT_EQ(effects(kManaEffect), 1);
  EXPECT_EQ(engine.mapEffects().back()->node()->getChildByName("crystal")->getText(), "+2");

  // Only the difference is compared, so the opponent's starting mana does not matter.
  const double opponentMana = BattleAIData_getModule().getCurMana();
  BattleCall_AddBattleMana(1, 0, 3, 0, 0);
  EXPECT_DOUBLE_EQ(BattleAIData_getModule().getCurMana() - opponentMana, 3)
      << "the offline opponent is the local AI";
  EXPECT_EQ(effects(kManaEffect), 2);
  BattleCall_AddBattleMana(5, 0, 3, 0, 0);
  EXPECT_EQ(effects(kManaEffect), 2) << "an unknown side floats nothing";
}

TEST_F(BattleCallbacksTest, TheBurnCountdownAndDisabledCardsAreTheOwnSidesOnly) {
  BattleSetupBuilder burning;
  // Burning is switched on in the set-up, before start() installs it.
  burning.record().HomeIsBurn = 1;
  start(burning);
  BattlePanelTest& hud = BattlePanelTest_getModule();
  h.host().texts().texts[50602] = "%d s left";
  // Side 1 is the opponent here, so the own countdown, stored under kOwn, has to stay at 0.
  BattleCall_RespManaFullDisplay(1, 5000);
  EXPECT_DOUBLE_EQ(data.getFireLeftTime(kOwn), 0);
  BattleCall_RespManaFullDisplay(0, 5000);
  // The callback passes milliseconds and the data holds seconds: 5000 becomes 5.
  EXPECT_DOUBLE_EQ(data.getFireLeftTime(kOwn), 5);
  EXPECT_EQ(h.widget("BattlePanel", "cardsLayout.ProgressBg.labelBurn")->getText(), "5 s left");

  const int cards = data.getTotalCardNum(kOwn);
  BattleCall_SetCardDisabled(1, 0);
  EXPECT_EQ(data.getTotalCardNum(kOwn), cards) << "the other side's end changes nothing";
  BattleCall_SetCardDisabled(0, 0);
  // Disabling the own side leaves no card in the count, hides the card button and turns off the
  // hero button.
  EXPECT_EQ(data.getTotalCardNum(kOwn), 0);
  EXPECT_FALSE(hud.getCardButton(kOwn, 1)->isVisible());
  EXPECT_FALSE(h.widget("BattlePanel", "btnHero")->isEnabled());
}

TEST_F(BattleCallbacksTest, APartnerPlaySpawnsItsSquadByIdWithoutTakingMana) {
  // The own side has 4 mana and card 31 costs 3, so a wrong charge would show as 1 left.
  start(BattleSetupBuilder().coOperative().mana(0, 10, 4, 100000));
  engine.setIsAI(true);
  // Side 0 with seat 1 is the partner: same side as the player, other seat. The 2 after it is the
  // card's slot.
  BattleCall_ReleaseCardLogic(0, 1, 2, E_CardType_Soldier, 31, 3, 100, 300);
  ASSERT_EQ(spawnsById(), 2);
  for (int i = 1; i <= 2; ++i) {
    // Picks the last two spawns: with two in the list, i = 1 gives 2 - 3 + 1 = 0. The unsigned
    // step below zero wraps and comes back, which is well defined.
    const auto& spawn = engine.spawns()[engine.spawns().size() - 3 + static_cast<size_t>(i)];
    // Squad members are numbered from 1, and each has its own offset around the played point.
    const Point at = BattleTool_GetGroupSoldierDownPos(0, 2, i, 100, 300);
    EXPECT_EQ(spawn.side, 0);
    EXPECT_EQ(spawn.seat, 1);
    EXPECT_EQ(spawn.index, 2);
    EXPECT_EQ(spawn.level, 3);
    EXPECT_EQ((Point{spawn.x, spawn.y}), at) << "member " << i;
  }
  // Stops the test on a missing slot, since the next line reads through the pointer.
  ASSERT_NE(DoublePveData_getModule().getCardInfo(2), nullptr);
  EXPECT_TRUE(DoublePveData_getModule().getCardInfo(2)->IsUsed);
  // The slot beside it stays unused, so just the played card was marked.
  EXPECT_FALSE(DoublePveData_getModule().getCardInfo(3)->IsUsed);
  EXPECT_DOUBLE_EQ(data.getLeftResource(kOwn), 4);
  // Two soldiers fell, but the squad shares one deploy clock.
  EXPECT_EQ(effects(kClockEffect), 1);
}

TEST_F(BattleCallbacksTest, SpawnsByIdShowTheDeployClockUnlessHiddenOrWithoutRecord) {
  start(BattleSetupBuilder());
  struct Case {
    const char* name;
    int side, cardType, cardId;
    int spawns, clocks;
  };
  // The hidden flag matters only for the opponent's building. A spell spawns without a clock,
  // while a soldier or hero without a record spawns nothing at all.
  for (const Case& c : {Case{"opponent's hidden building", 1, E_CardType_Build, 71, 1, 0},
                        Case{"own building", 0, E_CardType_Build, 71, 1, 1},
                        Case{"spell", 1, E_CardType_Skill, 61, 1, 0},
                        Case{"soldier without record", 1, E_CardType_Soldier, 99, 0, 0},
                        Case{"hero without record", 1, E_CardType_Hero, 501, 0, 0}}) {
    // All cases share one battle, so each compares the growth since its own start.
    const int spawns = spawnsById(), clocks = effects(kClockEffect);
    BattleCall_ReleaseCardLogicByID(c.side, 0, 1, c.cardType, c.cardId, 1, 0, 900);
    EXPECT_EQ(spawnsById() - spawns, c.spawns) << c.name;
    EXPECT_EQ(effects(kClockEffect) - clocks, c.clocks) << c.name;
  }
}

TEST_F(BattleCallbacksTest, AnOpponentConfirmationSpawnsAndMarksTheAICard) {
  start(BattleSetupBuilder());
  // A confirmed opponent play both spawns the card and marks slot 4 of the AI's hand as used.
  BattleCall_ReleaseCardLogic(1, 0, 4, E_CardType_Soldier, 21, 1, 0, 900);
  EXPECT_EQ(spawnsById(), 1);
  ASSERT_NE(BattleAIData_getModule().getCardInfo(4), nullptr);
  EXPECT_TRUE(BattleAIData_getModule().getCardInfo(4)->IsUsed);
  BattleCall_ReleaseCardLogic(3, 0, 4, E_CardType_Soldier, 21, 1, 0, 900);
  EXPECT_EQ(spawnsById(), 1) << "an unknown side spawns nothing";
}

TEST_F(BattleCallbacksTest, AReplayPlayFallsInAndTakesTheOwnMana) {
  start(BattleSetupBuilder().mana(0, 10, 8, 100000), true);
  BattleCall_PlayReplay_NoticeReleaseCard(0, 0, 25, 325, E_CardType_Soldier, 11, 1);
  // Card 11 costs 3, which leaves 8 - 3 = 5.
  EXPECT_DOUBLE_EQ(data.getLeftResource(kOwn), 5);
  // The falling node on the map shows that the card drops in before it stands.
  EXPECT_TRUE(engine.mapLayer()->hasChild("fallDown1"));
  BattleCall_PlayReplay_NoticeReleaseCard(1, 0, 25, 1325, E_CardType_Soldier, 21, 1);
  EXPECT_DOUBLE_EQ(data.getLeftResource(kOwn), 5) << "the opponent's play costs the own side nothing";
}

TEST_F(BattleCallbacksTest, AReplaysEndShowsAnEmptySettlementAfterOneSecondWithoutARequest) {
  start(BattleSetupBuilder().mana(0, 10, 8, 100000), true);
  BattlePanelTest& hud = BattlePanelTest_getModule();
  SettlementPanel& settlement = SettlementPanel_getModule();
  // Left over on purpose: a replay's end must clear it, or the settlement would offer the chest of
  // an earlier battle.
  settlement.setBoxType(3);  // the last live battle won a chest
  hud.setAccelerateSpeedType(e_AccelerateSpeedType::FourSpeed);
  hud.setBattleBegin(false);
  // Ending the battle runs the end callback at once, so the checks up to the first frame see its
  // immediate results.
  engine.endBattle(E_BattleResult_Victory);
  EXPECT_TRUE(hud.isDeployLocked());
  EXPECT_DOUBLE_EQ(data.getLeftResource(kOwn), 0) << "the battle data is reset";
  EXPECT_EQ(BattleAIData_getModule().getCardInfo(0), nullptr) << "the duel's AI left";
  EXPECT_FALSE(InterestAISimple_getModule().isActive());
  EXPECT_FALSE(DoublePveData_getModule().isAIMode());
  // Already empty here, before the panel is shown, so nothing of an earlier battle can appear in
  // it.
  EXPECT_TRUE(settlement.rewardInfo().empty());
  EXPECT_FALSE(h.widget("SettlementPanel", "panelSettlement.sptTrophy")->isVisible());
  // One second of the HUD's clock, which runs at four times the speed until then.
  for (int i = 0; i < 4; ++i) h.frame(0.05f);
  // A frame of 0.05 s counts as 0.2 s at four times the speed, so four frames make 0.8 s, still
  // short of the second. Three more bring it to 1.4 s.
  EXPECT_FALSE(h.shown("SettlementPanel"));
  for (int i = 0; i < 3; ++i) h.frame(0.05f);
  EXPECT_TRUE(h.shown("SettlementPanel"));
  EXPECT_FALSE(h.widget("SettlementPanel", "panelSettlement.btnBox")->isVisible()) << "no chest";
  // Both the HUD's setting and the scheduler's scale have to go back, or whatever follows would
  // run at the replay's speed.
  EXPECT_EQ(hud.getReplaySpeed(), e_AccelerateSpeedType::Normal);
  EXPECT_EQ(h.host().scheduler().getTimeScale(), 1);
  // A replay sends no leave request, as opposed to the live battle in the next test.
  EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Leave>(h.net()).empty());
}

TEST_F(BattleCallbacksTest, ALiveBattlesEndSendsTheLeaveRequestInstead) {
  start(BattleSetupBuilder());
  engine.endBattle(E_BattleResult_Victory);
  EXPECT_EQ(sentRequests<Msg_Request_Pve_Dungeon_Leave>(h.net()).size(), 1u);
  // 30 × 0.05 = 1.5 s, longer than the delay after which a replay shows its settlement.
  for (int i = 0; i < 30; ++i) h.frame(0.05f);
  EXPECT_FALSE(h.shown("SettlementPanel")) << "the settlement waits for the answer";
}

TEST_F(BattleCallbacksTest, EnteringAIModeGoesToTheAIOfTheBattlesKind) {
  // Set up without start(), because the AI flag has to be cleared between starting the battle and
  // initializing the AI.
  BattleSetupBuilder().arena().install(h.host());
  startBattle(h.host());
  engine.setIsAI(false);  // the opponent plays from another device
  BattleAIData_getModule().initialize();
  ASSERT_FALSE(BattleAIData_getModule().isAIMode());
  // The flag changes before the callback runs, as in a battle whose opponent is handed to the
  // local AI midway.
  engine.setIsAI(true);
  BattleCall_EnterAIMode();
  EXPECT_TRUE(BattleAIData_getModule().isAIMode());
  // An arena duel has no partner, so the co-op AI has to stay out of AI mode.
  EXPECT_FALSE(DoublePveData_getModule().isAIMode());
}

}  // namespace
