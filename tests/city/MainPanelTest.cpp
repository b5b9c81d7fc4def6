/*
 * Drives the city screen through a headless harness and checks what a player would see. A test
 * fills the build table and places building nodes, feeds in server messages, and then lets ticks
 * run: showing the city runs the first one and each frame one more. Every tick works on what the
 * session holds by then, so a message has to be sent before the tick that should react to it.
 * Results are read back from the nodes, the toasts and the neighbouring panels, which are reached
 * through the same module getters the game code uses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

MainPanel& city() { return MainPanel_getModule(); }

// The camp needs player level 3 or dungeon 101 cleared; the main city has no conditions; the
// tower needs player level 2; the guild a main city at level 9.
void buildings(Harness& h) {
  // Conditions are triples split by semicolons. Type 4 compares the player level with the third
  // number, type 2 looks for the dungeon named by the second, and type 1 wants the building in the
  // second at the level in the third. Row ids equal the building types, so BuildingType constants
  // also serve as ids.
  setTable(h, "build",
           "id\tname\tbuildingType\tEffectOffsetX\tEffectOffsetY\theight\t"
           "vecConditions{unlockType,id,buildingLevel}\n"
           "1\t16101\t1\t5\t7\t100\t\n"
           "2\t16102\t2\t0\t0\t80\t4,0,3;2,101,0\n"
           "25\t16125\t25\t0\t0\t80\t1,1,9\n"
           "26\t16126\t26\t0\t0\t80\t4,0,2\n");
  // Each row needs a node, because lockEffects looks it up with at(). The position 100, 200 plays
  // no part in the effect positions checked later, which are relative to the node.
  for (int id : {1, 2, 25, 26}) h.host().buildingArmatures().place(id, 100, 200);
}

// The lock effects on the building's node.
std::vector<int> lockEffects(Harness& h, int buildingId) {
  // The order is fixed, locked before unlockable, and both are listed if both are attached.
  // Comparing whole lists therefore also catches an old effect left behind when the new one was
  // added.
  std::vector<int> effects;
  auto node = h.host().buildingArmatures().nodes.at(buildingId);
  for (int id : {MainPanel::kLockedEffect, MainPanel::kUnlockableEffect}) {
    if (node->getChildByTag(id)) effects.push_back(id);
  }
  return effects;
}

}  // namespace

// The rule returns a pair: unlocked or not, and the number to show as the requirement. With
// several unmet conditions the last one supplies it, so the camp reports 101 and not level 3. A
// building condition reports the level, 9, and not the building id. Unlocked buildings and unknown
// ones report 0.
TEST(MainPanel, UnlockRuleTriesConditionsInTurn) {
  struct Case {
    const char* name;
    int buildingId;
    std::function<void(Harness&)> setUp;
    bool unlocked;
    int required;
  };
  const std::vector<Case> cases = {
      {"no record", 99, [](Harness&) {}, false, 0},
      {"no conditions", 1, [](Harness&) {}, true, 0},
      {"first condition met", 2, [](Harness& h) { server_sends::sendTotals(h, {.level = 3}); },
       true, 0},
      {"second condition met", 2,
       [](Harness&) {
         // No player level is sent here, so the level condition stays unmet and only the dungeon
         // can unlock the camp.
         DungeonDataManager_getModule().setDungeonScore({{101, 1}});
       },
       true, 0},
      {"none met: the last requirement, a dungeon id", 2, [](Harness&) {}, false, 101},
      {"building condition unmet: its level", 25,
       [](Harness& h) { server_sends::sendCity(h, {server_sends::building(1, 8)}); }, false, 9},
      {"building condition met", 25,
       [](Harness& h) { server_sends::sendCity(h, {server_sends::building(1, 9)}); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs its own session: the level or dungeon score of an earlier case would
    // otherwise unlock the camp in the case that expects none met.
    Harness h;
    buildings(h);
    c.setUp(h);
    EXPECT_EQ(MainPanelModule_isBuildingActived(c.buildingId), std::make_pair(c.unlocked, c.required));
  }
}

// The rule read from a record is kept for it: a session that levels up unlocks, and a build
// table replaced since is read anew.
TEST(MainPanel, UnlockRuleFollowsTheSessionAndAReplacedTable) {
  Harness h;
  buildings(h);
  EXPECT_EQ(MainPanelModule_isBuildingActived(2), std::make_pair(false, 101));
  server_sends::sendTotals(h, {.level = 3});
  EXPECT_EQ(MainPanelModule_isBuildingActived(2), std::make_pair(true, 0));
  server_sends::sendTotals(h, {.level = 1});
  EXPECT_EQ(MainPanelModule_isBuildingActived(26), std::make_pair(false, 2));

  // The session stays at level 1 while the table changes. Rules kept from the old table would
  // still answer 101 for the camp and 2 for the tower.
  setTable(h, "build",
           "id\tname\tbuildingType\tvecConditions{unlockType,id,buildingLevel}\n"
           "2\t16102\t2\t4,0,5\n"
           "26\t16126\t26\t\n");
  EXPECT_EQ(MainPanelModule_isBuildingActived(2), std::make_pair(false, 5)) << "level 3 no longer does";
  EXPECT_EQ(MainPanelModule_isBuildingActived(26), std::make_pair(true, 0)) << "no conditions now";
  server_sends::sendTotals(h, {.level = 5});
  EXPECT_EQ(MainPanelModule_isBuildingActived(2), std::make_pair(true, 0));
}

TEST(MainPanel, LockEffectsFollowTheUnlockRuleTickByTick) {
  // One step of a case: what happens just before the tick, and the effects expected on three
  // buildings just after it.
  struct Tick {
    std::function<void(Harness&)> before;
    std::vector<int> camp, tower, mainCity;
  };
  const std::vector<int> locked{MainPanel::kLockedEffect}, unlockable{MainPanel::kUnlockableEffect};
  struct Case {
    const char* name;
    bool towerStepDone;
    std::vector<Tick> ticks;
  };
  auto level = [](int l) { return [l](Harness& h) { server_sends::sendTotals(h, {.level = l}); }; };
  auto nothing = [](Harness&) {};
  // The unlockable effect appears only on a building that was shown locked first. In the first
  // case the tower turns at level 2 and the camp one tick later at level 3. In the second the
  // tower is open from the start, but its unfinished tutorial step still gives it one locked tick.
  // In the third it was never locked, so it gets no effect at all.
  const std::vector<Case> cases = {
      {"level rises while shown: locked, then unlockable and kept",
       true,
       {{nothing, locked, locked, {}},
        {level(2), locked, unlockable, {}},
        {level(3), unlockable, unlockable, {}},
        {nothing, unlockable, unlockable, {}}}},
      {"tower unlocked with its tutorial step open: one tick locked",
       false,
       {{level(2), locked, locked, {}}, {nothing, locked, unlockable, {}}, {nothing, locked, unlockable, {}}}},
      {"tower unlocked with its tutorial step done: never locked",
       true,
       {{level(2), locked, {}, {}}, {nothing, locked, {}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h{server_sends::playerFromServer()};
    buildings(h);
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) {
      data.Guide = c.towerStepDone ? 0xFFFFFFFF : 0;
      data.Name = "p";  // no naming step
    });
    // Has to follow the base data, whose Guide value decides which steps count as done: all bits
    // set for every step, 0 for none.
    GuideManager_getModule().initGuideComplete();
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      SCOPED_TRACE("tick " + std::to_string(i + 1));
      c.ticks[i].before(h);
      // Showing the city runs the first tick; each frame runs one more. (Without the home
      // check, whose tower step would bring the home screen up and show the city again.)
      if (i == 0) {
        city().show(true, true);
      } else {
        h.frame();
      }
      EXPECT_EQ(lockEffects(h, BuildingType::camp), c.ticks[i].camp);
      EXPECT_EQ(lockEffects(h, BuildingType::tower), c.ticks[i].tower);
      EXPECT_EQ(lockEffects(h, BuildingType::mainCity), c.ticks[i].mainCity);
    }
    EXPECT_EQ(city().lockState(BuildingType::mainCity), BuildingState::normal);
  }
}

// The camp is locked in this session, so a tick that did run would record a state and attach an
// effect. An empty lockState means no tick has looked at the building yet.
TEST(MainPanel, TickIsSkippedWhileTheCityIsHidden) {
  Harness h;
  buildings(h);
  h.frame();
  city().update();
  EXPECT_EQ(city().lockState(BuildingType::camp), std::nullopt);
  EXPECT_TRUE(lockEffects(h, BuildingType::camp).empty());
}

TEST(MainPanel, ProgressBarFollowsTheRunningUpgrade) {
  Harness h;
  buildings(h);
  setTable(h, "buildLvl", "id\tlevel\ttime\n1\t3\t120\n");
  // Level 3 with the upgrade ending at server time 30; the duration comes from the row of the
  // current level, 120 s.
  server_sends::sendCity(h, {server_sends::building(BuildingType::mainCity, 3, 30)});
  city().show(true);
  h.frame();
  auto layer = h.host().buildingArmatures().layer;
  auto bar = layer->findChild("progressBar1");
  ASSERT_TRUE(bar);
  // 30 s left of 120 s is 30 / 120 = 25 percent: the bar holds the share still to go, not the
  // share done.
  EXPECT_FLOAT_EQ(bar->getChildByName("timeLoadingBar")->getPercent(), 25);
  EXPECT_EQ(bar->getChildByName("buildingNameTextBMFont_0")->getText(), "30s");
  EXPECT_EQ(bar->getTag(), MainPanel::kBarTag);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(bar->findChild("timeSprite"));  // the clock effect took its place
  EXPECT_TRUE(bar->findChild("timeEffect"));
  EXPECT_TRUE(bar->findChild("hammerEffect"));
  EXPECT_EQ(h.host().buildingArmatures().states.at(1), eBuildingAnimationState_Upgrade);

  server_sends::sendUpgradeCompleted(h, BuildingType::mainCity, 4);
  h.frame();
  EXPECT_FALSE(layer->findChild("progressBar1"));
}

TEST(MainPanel, CompletedUpgradeIsCelebratedOnceAndClosesTheCancelQuestion) {
  Harness h;
  buildings(h);
  h.host().texts().texts = {{55048, "Upgrade complete"}};
  city().show(true);
  ConfirmPanel& confirm = ConfirmPanel_getModule();
  confirm.showByContent("cancel the upgrade?");
  confirm.setPanelType("BuildingCancelUpgrade");
  ASSERT_TRUE(confirm.isVisible());
  // The id is a hand-over between the panels: the tick celebrates the building and puts back 0,
  // which stands for none. That reset is what keeps the next frame from celebrating again.
  BuildUpgradePanel_getModule().setCompleteBuildingId(BuildingType::mainCity);
  h.frame();
  EXPECT_FALSE(confirm.isVisible());
  EXPECT_EQ(BuildUpgradePanel_getModule().getCompleteBuildingId(), 0);
  ASSERT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(h.host().toasts().toasts[0].text, "Upgrade complete");
  EXPECT_EQ(h.host().toasts().toasts[0].colour, (Color{0, 255, 0}));
  EXPECT_EQ(h.host().buildingArmatures().states.at(1), eBuildingAnimationState_Normal);
  ASSERT_EQ(MainMenu_getModule().collections.size(), 1u);
  EXPECT_EQ(MainMenu_getModule().collections[0].rewardType, E_RewardType_Exp);
  auto effect = h.host().buildingArmatures().nodes.at(1)->getChildByTag(MainPanel::kCompletedEffect);
  ASSERT_TRUE(effect);
  // The record's offset (5, 7) plus the main city's (-20, 25), at scale 3.
  EXPECT_FLOAT_EQ(effect->getPositionX(), -15);
  EXPECT_FLOAT_EQ(effect->getPositionY(), 32);
  EXPECT_FLOAT_EQ(effect->getScaleX(), 3);

  h.frame();  // celebrated once
  EXPECT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(MainMenu_getModule().collections.size(), 1u);
}

TEST(MainPanel, ShowingTheCityHidesTheMapAndShowingTheMapHidesTheCity) {
  Harness h;
  buildings(h);
  MapPanel_getModule().show(true);
  city().show(true);
  EXPECT_TRUE(h.shown("MainPanel"));
  EXPECT_FALSE(h.shown("MapPanel"));
  // Counts the guide checks that showing the city sets off; the second argument of show leaves the
  // check out, so the count below stays at 1.
  EXPECT_EQ(MainMenu_getModule().guideChecks, 1);
  city().show(true, true);
  EXPECT_EQ(MainMenu_getModule().guideChecks, 1);  // skipGuide
  MapPanel_getModule().show(true);
  EXPECT_FALSE(h.shown("MainPanel"));
}
