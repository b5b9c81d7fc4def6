/*
 * Checks the settlement screen after a battle: what it shows for each result, where its buttons
 * lead, and when it leaves by itself. Settled plays a battle to its end on the headless host,
 * fills the panel through its setters and shows it; the tests then tap widgets or run frames and
 * look at which screens are open. The panels are reached through their module getters, so a test
 * can change their state between showing the settlement and leaving it. The chest tests set the
 * server time by hand, because the chest's double-touch guard compares those times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/constants/Enums.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/DungenNestPanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SettlementPanel.h"
#include "src/UI/StoreMainPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"
#include "support/ServerSends.h"

namespace {

constexpr float kFrame = 0.1f;
const std::string kPanel = "SettlementPanel";
// The tests need this list to be non-empty, which gives a won dungeon its chest.
const std::vector<T_RewardInfo> kRewards = {{.Type = 1, .BaseID = 0, .Num = 300}};

// A battle that has ended with `result`; the settlement is filled as the leave answer of the
// battle's kind fills it, and shown.
struct Settled {
  // The battle is started and ended before the panel is filled, and the panel is shown last, when
  // all its values are set. An `arenaChest` other than 0 gives the panel a chest without any
  // rewards.
  Settled(int result, int dungeonId, bool online = false, bool replay = false,
          std::vector<T_RewardInfo> rewards = {}, int arenaChest = 0) {
    BattleSetupBuilder setup;
    if (online) setup.arena();
    setup.install(h.host());
    // Dungeon 1001 names a reward box icon, 605 has 0 there.
    setTable(h, "dungeon", "id\tnameId\trewardBoxIcon\n1001\t1\t3\n605\t1\t0\n");
    h.host().player().serverTime = 7000;
    // An offline battle belongs to world 7, the world the ladder case expects to return to.
    BattlePanelTest_setEnterDungeonInfo(online ? 0 : 7, online ? PVP_DUNGEON_BASEID : dungeonId);
    BattleDataTest_setIsReplay(replay);
    startBattle(h.host());
    h.host().battle().endBattle(result);
    SettlementPanel& s = SettlementPanel_getModule();
    s.setRewardInfo(std::move(rewards));
    s.setThrophies(0, online);
    s.setSoul(0, online);
    s.setExp(0, false);
    s.setDungeonId(dungeonId);
    s.setBoxType(arenaChest);
    // An arena win brings a chest, which flies into its slot on the way home.
    if (online) ChestManager_getModule().addArenaTreasure({.ID = 9, .BaseID = uint16_t(2), .ArenaLvl = 1, .UnlockTime = 0});
    s.show(true);
  }
  void run(double seconds) {
    // The small tolerance keeps rounding in the summed steps from adding a frame: run(9.9) makes
    // 99 frames and run(0.2) makes 2.
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  bool visible(const std::string& path) {
    return h.widget(kPanel, "panelSettlement." + path)->isVisible();
  }
  bool tap(const std::string& path) { return h.tap(kPanel, "panelSettlement." + path); }
  // Counts how often a layout was shown so far. Closing it does not lower the count, so a second
  // opening gives 2.
  int shownCount(const std::string& layout) {
    const auto& order = h.shownInOrder();
    return static_cast<int>(std::count(order.begin(), order.end(), layout));
  }

  // Both members are ready before the constructor body runs, `h` first because `named` sends the
  // player's data through it. The comma expression there exists to run that send during
  // initialisation.
  Harness h{server_sends::playerFromServer()};
  // A named player: the home screen has no naming step to offer.
  bool named = (server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.Name = "p"; }), true);
};

TEST(SettlementPanel, WithoutATouchItContinuesAfterTenSecondsWhereTheBattleCameFrom) {
  struct Case {
    const char* name;
    int dungeonId;
    bool online, replay;
    int chapter;
    bool home, map, ladder, chapterPanel, reportList, chestFlight;
  };
  // One row for each place to return to: home for the arena, the map with the ladder, the map with
  // the chapter's panel, or the bare map when no chapter is set.
  const Case cases[] = {
      {"arena", 0, true, false, 0, true, false, false, false, false, true},
      {"ladder", 605, false, false, 0, false, true, true, false, false, false},
      {"chapter", 1001, false, false, 3, false, true, false, true, false, false},
      {"no chapter", 1001, false, false, 0, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    Settled s(E_BattleResult_Victory, c.dungeonId, c.online, c.replay);
    // Set after the panel is already shown, so the way back has to be looked up when the panel
    // leaves, not when it opens.
    DungenPvePanel_getModule().chapterId = c.chapter;
    if (c.ladder) {
      // The player came from the ladder of world 7, which still stands.
      ActiveDungeonDB ladder{.WorldID = 7, .DungeonID = {605, 0}, .Score = {0, 0}};
      DungeonDataManager_getModule().insertActivityDungeonInfo(ladder);
      DungenNestPanel_getModule().WorldId = 7;
    }
    // 9.9 and then 0.2 more seconds put the ten-second limit between the two checks.
    s.run(9.9);
    ASSERT_TRUE(s.h.shown(kPanel)) << c.name;
    s.run(0.2);
    EXPECT_FALSE(s.h.shown(kPanel)) << c.name;
    EXPECT_FALSE(s.h.shown("BattlePanel")) << c.name;
    EXPECT_EQ(MainMenu_getModule().isShown(), c.home) << c.name;
    EXPECT_EQ(MainPanel_getModule().isVisible(), c.home) << c.name;
    EXPECT_EQ(MapPanel_getModule().isShowNow(), c.map) << c.name;
    EXPECT_EQ(s.h.shown("DungenNestPanel"), c.ladder) << c.name;
    if (c.ladder) {
      EXPECT_EQ(DungenNestPanel_getModule().WorldId, 7) << c.name;
    }
    EXPECT_EQ(s.h.shown("DungenPvePanel"), c.chapterPanel) << c.name;
    EXPECT_EQ(MainMenu_getModule().arenaChestFlights, c.chestFlight ? 1 : 0) << c.name;
  }
}

TEST(SettlementPanel, AReplayNeverContinuesByItselfAndCanBeWatchedAgain) {
  Settled s(E_BattleResult_Failed, 0, false, true);
  EXPECT_TRUE(s.visible("btnAgain"));
  EXPECT_FLOAT_EQ(s.h.widget(kPanel, "panelSettlement.btnConfirm")->getPositionX(), 360);
  EXPECT_FALSE(s.visible("panelLose")) << "no upgrade shortcuts in a replay";
  // Twice the time after which other settlements continue.
  s.run(20);
  ASSERT_TRUE(s.h.shown(kPanel));
  ASSERT_TRUE(s.tap("btnAgain"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_TRUE(s.h.host().battle().isReplay());  // the same replay is read again
  EXPECT_TRUE(s.h.shown("BattleLoadingPanel"));

  // The first settlement was left through btnAgain, so the confirm button needs a new one.
  Settled again(E_BattleResult_Victory, 0, false, true);
  ASSERT_TRUE(again.tap("btnConfirm"));
  EXPECT_TRUE(again.h.shown("BattleReportPanel"));
  EXPECT_TRUE(MainMenu_getModule().isShown());
}

TEST(SettlementPanel, TheResultShowsItsNodeAndADefeatOrDrawOffersTheShortcuts) {
  struct Case {
    int result;
    const char* shown;
    bool shortcuts, effect;
  };
  // All three results get the same rewards, so a missing chest after a defeat or draw comes from
  // the result and not from an empty list.
  for (const Case c : {Case{E_BattleResult_Victory, "NodeVictory", false, true},
                       Case{E_BattleResult_Failed, "NodeFail", true, false},
                       Case{E_BattleResult_Draw, "NodeDraw", true, false}}) {
    Settled s(c.result, 1001, false, false, kRewards);
    for (const char* node : {"NodeVictory", "NodeFail", "NodeDraw"}) {
      EXPECT_EQ(s.visible(node), std::string(node) == c.shown) << c.result << node;
    }
    EXPECT_EQ(s.visible("panelLose"), c.shortcuts) << c.result;
    EXPECT_EQ(s.visible("btnBox"), c.result == E_BattleResult_Victory) << "a lost battle has no chest";
    EXPECT_EQ(s.h.widget(kPanel, "panelSettlement.panelColorBar")->hasChild("winEffect"), c.effect);
    EXPECT_FALSE(s.h.widget("BattlePanel", "cardsLayout")->isVisible()) << "the hand is hidden";
  }
}

// The dungeon's table row does name a box icon (3); without rewards the chest still stays hidden
// and its type is 0.
TEST(SettlementPanel, AWonDungeonWithoutRewardsShowsNoChest) {
  Settled s(E_BattleResult_Victory, 1001);
  EXPECT_FALSE(s.visible("btnBox"));
  EXPECT_EQ(SettlementPanel_getModule().treasureType(), 0);
}

TEST(SettlementPanel, TrophiesSoulAndExperienceShowTheirSigns) {
  struct Case {
    int n;
    const char* trophies;
    bool expShown;
  };
  // Zero counts as a gain for the sign ("+0"), but experience shows its sign above zero only, so 0
  // and -12 both hide it. No battle is needed, as the setters write to the widgets directly.
  for (const Case c : {Case{-12, "-12", false}, Case{0, "+0", false}, Case{25, "+25", true}}) {
    Harness h;
    SettlementPanel& s = SettlementPanel_getModule();
    s.setThrophies(c.n);
    s.setSoul(c.n, true);
    s.setExp(c.n, true);
    EXPECT_EQ(h.widget(kPanel, "panelSettlement.labelNum")->getText(), c.trophies);
    EXPECT_EQ(h.widget(kPanel, "panelSettlement.labelNum2")->getText(), c.trophies);
    EXPECT_EQ(h.widget(kPanel, "panelSettlement.sptExp")->isVisible(), c.expShown) << c.n;
  }
}

TEST(SettlementPanel, TheUpgradeShortcutsLeadHomeToTheirScreen) {
  const char* shortcuts[] = {"btnCityUp", "btnTowerUp", "btnCardGet", "btnHeroUp"};
  for (const char* button : shortcuts) {
    Settled s(E_BattleResult_Failed, 1001);
    ASSERT_TRUE(s.tap(std::string("panelLose.") + button));
    EXPECT_FALSE(s.h.shown(kPanel));
    EXPECT_TRUE(MainMenu_getModule().isShown()) << button;
    EXPECT_TRUE(MainPanel_getModule().isVisible()) << button;
    const std::string b = button;
    const BuildUpgradePanel& dialog = BuildUpgradePanel_getModule();
    // 0 stands for no open upgrade dialog, whatever building the dialog last held.
    const int upgrade = dialog.isVisible() ? dialog.buildingId.value_or(0) : 0;
    // Comparing both sides as truth values checks all four screens for each button: the right one
    // has to be open and the other three must not be.
    EXPECT_EQ(upgrade == BuildingType::mainCity, b == "btnCityUp");
    EXPECT_EQ(upgrade == BuildingType::tower, b == "btnTowerUp");
    EXPECT_EQ(s.h.shown("StoreMainPanel") && StoreMainPanel_getModule().getCurShopType() == ShopType::Box,
              b == "btnCardGet");
    EXPECT_EQ(s.h.shown("ChooseHeroPanel"), b == "btnHeroUp");
    if (b == "btnHeroUp") {
      EXPECT_EQ(ChooseHeroPanel_getModule().panelState(), HeroPanelState::LookInfo);
    }
    // Past the ten seconds; a continue still running would have opened the map, where dungeon 1001
    // leads.
    s.run(11);
    EXPECT_FALSE(MapPanel_getModule().isShowNow()) << "the auto-continue ended with the screen";
  }
}

TEST(SettlementPanel, TheChestOpensOnceASecondAndItsRevealLeadsBack) {
  Settled s(E_BattleResult_Victory, 1001, false, false, kRewards);
  ASSERT_TRUE(s.visible("btnBox"));
  ASSERT_TRUE(s.tap("btnBox"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_EQ(s.shownCount("GetRewardPanel"), 1);

  // The reveal closes and the screen is back within the next second: a touch of the chest is
  // a double touch.
  GetRewardPanel_getModule().show(false);
  // The first touch was at 7000. At 7001 the tap reaches the button but opens nothing; at 7002 it
  // opens again. The refused touch does not restart the wait, or 7002 would be refused too.
  s.h.host().player().serverTime += 1;
  SettlementPanel_getModule().show(true);
  ASSERT_TRUE(s.tap("btnBox"));
  EXPECT_EQ(s.shownCount("GetRewardPanel"), 1);
  s.h.host().player().serverTime += 1;
  ASSERT_TRUE(s.tap("btnBox"));
  EXPECT_EQ(s.shownCount("GetRewardPanel"), 2);
}

// The chest's double-touch guard with the server clock at the ends of the wire's range: the
// first touch always opens.
TEST(SettlementPanel, TheChestGuardHoldsAtTheEndsOfTheClock) {
  struct Case {
    int64_t firstAt, thenAt;
    bool opensAgain;
  };
  // A gap of 0 or 1 second is refused and 2 seconds open again, as in the row from kWireMin to
  // kWireMin + 2. A clock that went back gives a negative gap and is refused as well, while the
  // widest gap, from kWireMin to kWireMax, has to count as long past.
  const Case cases[] = {
      {kWireMax, kWireMax, false},
      {kWireMax, kWireMin, false},  // the clock went back
      {kWireMin, kWireMax, true},
      {kWireMin, kWireMin + 2, true},
      {0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstAt << " " << c.thenAt);
    Settled s(E_BattleResult_Victory, 1001, false, false, kRewards);
    // Replaces the 7000 set by Settled before the first touch, so the guard meets the end value on
    // its very first opening.
    s.h.host().player().serverTime = c.firstAt;
    ASSERT_TRUE(s.tap("btnBox"));
    EXPECT_EQ(s.shownCount("GetRewardPanel"), 1);
    GetRewardPanel_getModule().show(false);
    s.h.host().player().serverTime = c.thenAt;
    SettlementPanel_getModule().show(true);
    ASSERT_TRUE(s.tap("btnBox"));
    EXPECT_EQ(s.shownCount("GetRewardPanel"), c.opensAgain ? 2 : 1);
  }
}

TEST(SettlementPanel, TouchingAnArenaChestOnlyStopsTheAutoContinue) {
  // The rewards are empty; the box type 4 alone makes the chest visible.
  Settled s(E_BattleResult_Victory, 0, true, false, {}, 4);
  ASSERT_TRUE(s.visible("btnBox"));
  ASSERT_TRUE(s.tap("btnBox"));
  EXPECT_FALSE(SettlementPanel_getModule().isAutoContinueRunning());
  // Beyond the ten seconds, so the panel stays until the player confirms, and the chest flies to
  // its slot on that way home.
  s.run(15);
  EXPECT_TRUE(s.h.shown(kPanel));
  EXPECT_EQ(s.shownCount("GetRewardPanel"), 0);
  ASSERT_TRUE(s.tap("btnConfirm"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_EQ(MainMenu_getModule().arenaChestFlights, 1);
}

TEST(SettlementPanel, InTheBattleTestTheNextBattleLoads) {
  Settled s(E_BattleResult_Victory, 0);
  // Set once the panel is up, because the confirm button reads it when pressed: it loads a battle
  // instead of leading back.
  config().isTest = true;
  ASSERT_TRUE(s.tap("btnConfirm"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_TRUE(s.h.shown("BattleLoadingPanel"));
}

}  // namespace
