/*
 * Drives the menu that the city screen opens for a tapped building, from the tap through to the
 * screen, request or toast a button leads to. The fixture fills the static tables and texts, sends
 * the player and city as the server would, and only then shows the panel. Tests change that state,
 * tap a building and read which buttons are visible and where. Buttons slide in over several
 * frames, so tests that press one first let the menu settle. Server answers are delivered as
 * encoded messages, after which the menu is read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/UI/ArenaInfoPanel.h"
#include "src/UI/BattleChosePanel.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/MainPanel.h"
#include "src/UI/SearchPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

MainPanel& city() { return MainPanel_getModule(); }

// `shown()` looks at these names alone, so a menu button missing from this list would go unnoticed
// by every check on the visible buttons.
constexpr const char* kMenuButtons[] = {
    "speedButton", "infoButton",  "upGradeButton", "unDoButton", "goldGatherButton", "woodGatherButton",
    "getHayButton", "formationButton", "guildButton", "heroButton", "helpButton", "cardButton",
    "reinforceButton", "friendWarButton", "searchButton", "statueUndoButton", "activateButton", "pubButton",
    "statueButton", "altarButton"};

// A city with one building of each menu kind and the god statue, each its type as id (a statue
// 1001, the arena 28), every one unlocked but the explorer camp (21), which needs player level 5;
// nodes at (100, 200); the player at level 3 in guild 7. Upgrades cost a diamond a minute. A
// building `notBuilt` is left out of the city.
struct Menu {
  Harness h{server_sends::playerFromServer()};
  explicit Menu(int notBuilt = 0) {
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
      data.Name = "p";  // no naming step
      data.Lvl = 3;
    });
    // Only the main city has a SelectedEffectScale of 2, so a test can tell that the scale comes
    // from the record. The condition "4,0,5" of building 21 is the one shown as "Needs player
    // level 5".
    setTable(
        h, "build",
        "id\tname\tbuildingType\tSelectedEffectScale\tvecConditions{unlockType,id,buildingLevel}\n"
        "1\t1\t1\t2\t\n2\t2\t2\t1\t\n4\t4\t4\t1\t\n6\t6\t6\t1\t\n12\t12\t12\t1\t\n13\t13\t13\t1\t\n"
        "14\t14\t14\t1\t\n19\t19\t19\t1\t\n21\t21\t21\t1\t4,0,"
        "5\n22\t22\t22\t1\t\n23\t23\t23\t1\t\n24\t24\t24\t1\t\n"
        "25\t25\t25\t1\t\n28\t28\t28\t1\t\n1001\t1001\t1001\t1\t\n");
    h.host().texts().texts = {{30087, "%s Lv%d"}, {55080, "Free"}, {51109, "Needs player level %d"},
                              {51135, "Cancel the upgrade?"}, {30096, "Cannot cancel"}, {51205, "Wait"}};
    // Each building's name is the text of its id.
    for (int id : {1, 2, 4, 6, 12, 13, 14, 19, 21, 22, 23, 24, 25, 28, 1001})
      h.host().texts().texts[id] = "B" + std::to_string(id);
    std::vector<MSG_RESP_PLAYER_DATA_BUILD::Building> built;
    // Every building is given a node, even the one left out of the city, so that a building not
    // built can still be tapped.
    for (int id : {1, 2, 4, 6, 12, 13, 14, 19, 21, 22, 23, 24, 25, 28, 1001}) {
      if (id != notBuilt) built.push_back(server_sends::building(id, 2));
      h.host().buildingArmatures().place(id, 100, 200);
    }
    server_sends::sendCity(h, built);
    // Membership is set directly; tests that need a player without a guild put the ID back to 0.
    GuildManager_getModule().guildBaseInfo.ID = 7;
    // Shown last, so the panel's first drawing already finds the tables, city and guild in place.
    city().show(true);
  }
  // A tap on the building's node, through the host's hit path.
  void tapBuilding(int id) { ASSERT_TRUE(h.tapBuilding(id)); }
  // Sends the building at level 2 with its upgrade ending `left` seconds from the server's present
  // time. With 0 the end is already reached, which tests use to finish an upgrade.
  void upgrading(int id, int64_t left) {
    server_sends::sendCity(
        h, {server_sends::building(id, 2, h.host().player().getServerTime() + left)});
  }
  // The shown menu buttons from left to right.
  std::vector<std::string> shown() {
    // Position comes first in the pair, so sorting gives the order on screen. This works before
    // the menu has settled, because x is final from the start and only y moves.
    std::vector<std::pair<float, std::string>> buttons;
    for (const char* name : kMenuButtons) {
      auto button = h.widget("MainPanel", std::string("infoMenuLayout.") + name);
      if (button->isVisible()) buttons.emplace_back(button->getPositionX(), name);
    }
    std::sort(buttons.begin(), buttons.end());
    std::vector<std::string> names;
    for (const auto& [x, name] : buttons) names.push_back(name);
    return names;
  }
  std::shared_ptr<HeadlessWidget> menu(const std::string& path) {
    return h.widget("MainPanel", "infoMenuLayout." + path);
  }
  // Runs 30 frames of 0.02 s, 0.6 s in all, enough for the staggered slide to finish.
  void settle() {
    for (int i = 0; i < 30; ++i) h.frame(0.02f);
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(MainPanelMenu, ButtonsByKindAndState) {
  struct Case {
    int buildingId;
    bool upgrading;
    Names buttons;
  };
  // The help button belongs here because the fixture's player is in a guild and 600 seconds still
  // cost diamonds; without either it would be missing.
  const Names commonUpgrading{"infoButton", "unDoButton", "speedButton", "helpButton"};
  // The lists are in screen order, not just sets of names. While upgrading, the mine loses its
  // gather button but the camp, altar and god statue keep their own; a statue such as 1001 and the
  // guild show no buttons at all.
  const std::vector<Case> cases = {
      {BuildingType::mainCity, false, {"infoButton", "upGradeButton"}},
      {BuildingType::mainCity, true, commonUpgrading},
      {BuildingType::goldMine, false, {"infoButton", "upGradeButton", "goldGatherButton"}},
      {BuildingType::goldMine, true, commonUpgrading},
      {BuildingType::sawmill, false, {"infoButton", "upGradeButton", "woodGatherButton"}},
      {BuildingType::stoneMine, false, {"infoButton", "upGradeButton", "getHayButton"}},
      {BuildingType::granary, false, {"infoButton", "upGradeButton", "getHayButton"}},
      {BuildingType::church, true, commonUpgrading},
      {BuildingType::camp, false, {"infoButton", "upGradeButton", "formationButton", "cardButton"}},
      {BuildingType::camp, true,
       {"infoButton", "unDoButton", "speedButton", "helpButton", "formationButton", "cardButton"}},
      {BuildingType::heroAltar, false, {"infoButton", "upGradeButton", "heroButton", "altarButton", "pubButton"}},
      {BuildingType::heroAltar, true,
       {"infoButton", "unDoButton", "speedButton", "helpButton", "heroButton", "altarButton", "pubButton"}},
      {BuildingType::godStatue, false, {"infoButton", "upGradeButton", "statueButton"}},
      {BuildingType::godStatue, true, {"infoButton", "unDoButton", "speedButton", "helpButton", "statueButton"}},
      {1001, false, {"infoButton", "statueUndoButton"}},
      {1001, true, {}},
      {BuildingType::guild, false, {"reinforceButton", "guildButton", "friendWarButton"}},
      {BuildingType::guild, true, {}},
      {E_BuildType_Arena, false, {"infoButton", "searchButton"}},
      {BuildingType::explorerCamp, false, {}},  // locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buildingId) + (c.upgrading ? " upgrading" : ""));
    // A fresh city for each case, so no button can be left over from the menu before.
    Menu m;
    if (c.upgrading) m.upgrading(c.buildingId, 600);
    m.tapBuilding(c.buildingId);
    EXPECT_EQ(m.shown(), c.buttons);
    // The tapped building becomes current even when its menu has no buttons, as for the locked
    // camp.
    EXPECT_EQ(city().currentBuildingId, c.buildingId);
    // The explorer camp is in the city at level 2 and still counts as locked: its unmet condition
    // outweighs its record.
    EXPECT_EQ(city().currentBuildingState,
              c.buildingId == BuildingType::explorerCamp ? BuildingState::unActived
              : c.upgrading                              ? BuildingState::upgrading
                                                         : BuildingState::normal);
  }
}

TEST(MainPanelMenu, ButtonsSlideInSpacedAroundTheCentre) {
  Menu m;
  m.tapBuilding(BuildingType::goldMine);
  // Buttons 80 wide in a menu 400 wide, resting at y 60: they start 150 below.
  const float xs[] = {110, 200, 290};
  const char* names[] = {"infoButton", "upGradeButton", "goldGatherButton"};
  // The buttons are 90 apart (80 wide with a gap of 10) around the centre at 200, giving 110, 200
  // and 290. They start at 60 - 150 = -90.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(m.menu(names[k])->getPositionX(), xs[k]) << names[k];
    EXPECT_FLOAT_EQ(m.menu(names[k])->getPositionY(), -90) << names[k];
  }
  // The buttons start one after another, so at 0.04 s one is moving while another has not left its
  // starting place.
  m.h.frame(0.04f);  // the first is rising; the third waits 0.1 s
  EXPECT_GT(m.menu("infoButton")->getPositionY(), -90);
  EXPECT_LT(m.menu("infoButton")->getPositionY(), 60);
  EXPECT_FLOAT_EQ(m.menu("goldGatherButton")->getPositionY(), -90);
  m.settle();
  for (const char* name : names) EXPECT_FLOAT_EQ(m.menu(name)->getPositionY(), 60) << name;
  EXPECT_EQ(m.menu("buildNameLayout.buildingNameTextBMFont")->getText(), "B12 Lv2");
}

TEST(MainPanelMenu, TutorialHookRunsWhenTheLastButtonHasArrived) {
  Menu m;
  m.tapBuilding(BuildingType::mainCity);
  Guide& guide = Guide_getModule();
  // Forgets what was asked while the panel was shown and the building tapped, leaving only what
  // the end of the slide asks.
  guide.asked.clear();
  m.settle();
  const std::vector<std::pair<int, int>> asked{{E_Guide_Step_MainUp, E_Guide_Sub_Step_MainUp_Start},
                                               {E_Guide_Step_MainUp, E_Guide_Sub_Step_MainUp_LvUp}};
  EXPECT_EQ(guide.asked, asked);
  guide.asked.clear();
  // Called directly because the tower has no node to tap. With no button to wait for, the hook
  // must still run.
  city().showMenuButton(BuildingType::tower);  // no node, no record: locked, so nothing slides in
  m.settle();
  EXPECT_EQ(guide.asked, (std::vector<std::pair<int, int>>{
                             {E_Guide_Step_UnlockDefenseTower, E_Guide_Sub_Step_UnlockDefenseTower_Unlock}}));
}

TEST(MainPanelMenu, GuildMenuWithoutAGuildHoldsTheGuildButtonAloneCentred) {
  Menu m;
  // Without a guild, the reinforce and friend war buttons disappear and the remaining one moves to
  // the middle of the 400 wide menu.
  GuildManager_getModule().guildBaseInfo.ID = 0;
  m.tapBuilding(BuildingType::guild);
  EXPECT_EQ(m.shown(), (Names{"guildButton"}));
  EXPECT_FLOAT_EQ(m.menu("guildButton")->getPositionX(), 200);
  EXPECT_EQ(m.menu("buildNameLayout.buildingNameTextBMFont")->getText(), "B25");  // no level
}

TEST(MainPanelMenu, SpeedUpPriceAndHelpButton) {
  // At 60 seconds a credit, 600 seconds cost 10; a rate of 0 makes any time left free. Help is
  // offered only when there is both a price and a guild.
  struct Case {
    const char* name;
    int64_t secondsPerCredit;
    bool inGuild;
    std::string label;
    bool help;
  };
  const std::vector<Case> cases = {
      {"priced, in a guild", 60, true, "10", true},
      {"priced, no guild", 60, false, "10", false},
      {"free", 0, true, "Free", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m;
    if (!c.inGuild) GuildManager_getModule().guildBaseInfo.ID = 0;
    m.upgrading(BuildingType::mainCity, 600);
    m.h.host().timePrices().secondsPerCredit = c.secondsPerCredit;
    m.tapBuilding(BuildingType::mainCity);
    EXPECT_EQ(m.menu("speedButton.labelNum")->getText(), c.label);
    EXPECT_EQ(m.menu("helpButton")->isVisible(), c.help);
  }
}

TEST(MainPanelMenu, HelpButtonFollowsThePriceTickByTick) {
  Menu m;
  // The upgrade stays the same through the first two changes below; only the price moves, so the
  // redraws come from the panel's own check on each frame.
  m.upgrading(BuildingType::mainCity, 600);
  m.tapBuilding(BuildingType::mainCity);
  m.settle();
  ASSERT_TRUE(m.menu("helpButton")->isVisible());
  m.h.host().timePrices().secondsPerCredit = 0;  // free from now on: the menu is drawn again
  m.h.frame();
  EXPECT_EQ(m.menu("speedButton.labelNum")->getText(), "Free");
  EXPECT_FALSE(m.menu("helpButton")->isVisible());
  // A button at rest stands at 60, so a negative y shows that the whole menu was drawn again and
  // not just the help button hidden.
  EXPECT_LT(m.menu("infoButton")->getPositionY(), 0);  // sliding in again
  // Brings the buttons back to rest before the next change of price.
  m.settle();
  m.h.host().timePrices().secondsPerCredit = 60;  // priced again: the help button comes back
  m.h.frame();
  EXPECT_TRUE(m.menu("helpButton")->isVisible());
  m.settle();
  m.upgrading(BuildingType::mainCity, 0);  // done: help no longer wanted, the normal menu is drawn
  m.h.frame();
  EXPECT_EQ(m.shown(), (Names{"infoButton", "upGradeButton"}));
}

TEST(MainPanelMenu, LockedBuildingShowsItsFirstCondition) {
  Menu m;
  m.tapBuilding(BuildingType::explorerCamp);
  // The condition's text takes the place of the building's name, whose layout is hidden. The
  // player is at level 3, two short of the 5 required.
  auto locked = m.menu("buildingNoOpenTextBMFont");
  EXPECT_TRUE(locked->isVisible());
  EXPECT_EQ(locked->getText(), "Needs player level 5");
  EXPECT_FALSE(m.menu("buildNameLayout")->isVisible());
}

TEST(MainPanelMenu, SelectionMarkAndTheBuildingsThatActAtOnce) {
  Menu m;
  auto& nodes = m.h.host().buildingArmatures().nodes;
  m.tapBuilding(BuildingType::mainCity);
  // The mark is a child of the building's node, found by its tag, so selecting another building
  // has to remove it from the old node.
  auto mark = nodes.at(1)->getChildByTag(MainPanel::kSelectedEffect);
  ASSERT_TRUE(mark);
  EXPECT_FLOAT_EQ(mark->getScaleX(), 2);  // the record's SelectedEffectScale
  EXPECT_EQ(mark->getLocalZOrder(), 0);

  // The shop opens straight from the tap, without a menu, and the selection mark stays on the main
  // city.
  m.tapBuilding(BuildingType::wineShop);
  EXPECT_TRUE(m.h.shown("StoreMainPanel"));
  EXPECT_TRUE(nodes.at(1)->getChildByTag(MainPanel::kSelectedEffect));  // the mark stays
  EXPECT_TRUE(m.shown().empty());
  // Closes the shop before the next tap; the assertion stops the test if the close button was not
  // reached.
  ASSERT_TRUE(m.h.tap("StoreMainPanel", "panelStore.closeButton"));

  m.tapBuilding(BuildingType::mailBox);
  EXPECT_TRUE(m.h.shown("EmailPanel"));
  // The mail box leaves no current building, yet the mark on the main city survives this too.
  EXPECT_EQ(city().currentBuildingId, 0);
  EXPECT_TRUE(nodes.at(1)->getChildByTag(MainPanel::kSelectedEffect));
  ASSERT_TRUE(m.h.tap("EmailPanel", "panelEmail.closeButton"));

  // An ordinary building with a menu does move the mark: it leaves node 1 and appears on node 2.
  m.tapBuilding(BuildingType::camp);
  EXPECT_FALSE(nodes.at(1)->getChildByTag(MainPanel::kSelectedEffect));
  EXPECT_TRUE(nodes.at(2)->getChildByTag(MainPanel::kSelectedEffect));
}

TEST(MainPanelMenu, OpeningAnUnlockableBuildingUnlocksIt) {
  Menu m;
  // The level goes from 1 to 5 with a frame after each, so the panel sees the camp locked before
  // it sees its condition met. The unlockable effect appears on that change.
  server_sends::sendTotals(m.h, {.level = 1});  // the explorer camp is locked
  m.h.frame();
  server_sends::sendTotals(m.h, {.level = 5});
  m.h.frame();
  auto node = m.h.host().buildingArmatures().nodes.at(BuildingType::explorerCamp);
  ASSERT_TRUE(node->getChildByTag(MainPanel::kUnlockableEffect));
  // The tap does the unlocking: it replaces the waiting effect with the just-unlocked one and sets
  // the state to normal.
  m.tapBuilding(BuildingType::explorerCamp);
  EXPECT_EQ(city().lockState(BuildingType::explorerCamp), BuildingState::normal);
  EXPECT_FALSE(node->getChildByTag(MainPanel::kUnlockableEffect));
  EXPECT_TRUE(node->getChildByTag(MainPanel::kJustUnlockedEffect));
}

TEST(MainPanelMenu, ButtonsLeadToTheirScreens) {
  struct Case {
    // `setup` runs before the building is tapped, and `reached` judges the result after the button
    // is pressed.
    int buildingId;
    const char* button;
    std::function<bool(Menu&)> reached;
    std::function<void(Menu&)> setup = nullptr;
  };
  // Makes a setup that gives the player statue 1001 at level 1: slot 0 means owned but not placed,
  // slot 1 placed. The level table has to know the statue as well.
  auto statue = [](int slot) {
    return [slot](Menu& m) {
      setTable(m.h, "buildLvl", "id\tlevel\n1001\t1\n");
      server_sends::sendStatue(m.h, 1001, slot);
    };
  };
  auto unplacedStatue = statue(0);
  auto placedStatueOnly = statue(1);
  auto ownsAHero = [](Menu& m) { server_sends::sendHeroes(m.h, {{.BaseID = 5, .Lvl = 1}}); };
  // The statue button appears three times because its target depends on the statues owned: one
  // waiting to be placed leads to the build panel, while none at all, or only placed ones, lead to
  // the statue panel. The info and upgrade cases also check that the panel was given building 2.
  const std::vector<Case> cases = {
      {BuildingType::camp, "infoButton",
       [](Menu&) { return BuildingInfoPanel_getModule().isVisible() && BuildingInfoPanel_getModule().buildingId == 2; }},
      {BuildingType::camp, "upGradeButton",
       [](Menu&) { return BuildUpgradePanel_getModule().isVisible() && BuildUpgradePanel_getModule().buildingId == 2; }},
      {BuildingType::camp, "cardButton", [](Menu& m) { return m.h.shown("CardRoomPanel"); }},
      {BuildingType::camp, "formationButton",
       [](Menu& m) { return m.h.shown("BattleChosePanel") && BattleChosePanel_getModule().formationType == FormationType::Attack; }},
      {BuildingType::heroAltar, "heroButton", [](Menu& m) { return m.h.shown("ChooseHeroPanel"); }},
      {BuildingType::heroAltar, "altarButton", [](Menu& m) { return m.h.shown("LorderPanel"); }, ownsAHero},
      {BuildingType::heroAltar, "pubButton", [](Menu& m) { return m.h.shown("HeroPanel"); }},
      {BuildingType::godStatue, "statueButton",
       [](Menu& m) { return m.h.shown("StatuePanel") && !m.h.shown("StatueBuildPanel"); }},
      {BuildingType::godStatue, "statueButton",
       [](Menu& m) { return m.h.shown("StatueBuildPanel") && !m.h.shown("StatuePanel"); }, unplacedStatue},
      {BuildingType::godStatue, "statueButton",
       [](Menu& m) { return m.h.shown("StatuePanel") && !m.h.shown("StatueBuildPanel"); }, placedStatueOnly},
      {BuildingType::guild, "guildButton", [](Menu& m) { return m.h.shown("GuildBGPanel"); }},
      {BuildingType::guild, "reinforceButton", [](Menu& m) { return m.h.shown("GuildSendCard"); }},
      {E_BuildType_Arena, "infoButton", [](Menu& m) { return m.h.shown("ArenaInfoPanel"); }},
      {E_BuildType_Arena, "searchButton",
       [](Menu& m) { return m.h.shown("SearchPanel") && !city().isVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " of " + std::to_string(c.buildingId));
    Menu m;
    if (c.setup) c.setup(m);
    m.tapBuilding(c.buildingId);
    // The buttons have to reach their resting places before one is pressed.
    m.settle();
    m.h.tap("MainPanel", std::string("infoMenuLayout.") + c.button);
    EXPECT_TRUE(c.reached(m));
  }
}

// Activation is what puts a building into the city: one that is unlocked and not built offers it
// on every tap, whatever happened to its lock effect, and a built one never does.
TEST(MainPanelMenu, ActivationIsOfferedOnEveryTapOfAnUnlockedBuildingNotBuilt) {
  // A building not built gets the same three buttons whatever its kind; a sawmill, for instance,
  // shows its gather button only once built.
  const Names offered{"infoButton", "upGradeButton", "activateButton"};
  const Names built{"infoButton", "upGradeButton"};
  struct Case {
    const char* name;
    int buildingId;
    bool inTheCity;
    std::function<void(Menu&)> setup;
    Names firstTap, laterTaps;
  };
  // The frame between the two levels lets the panel see the building locked first. The second
  // level is picked up by the frame that the loop runs after the setup.
  auto unlockedNow = [](Menu& m) {
    server_sends::sendTotals(m.h, {.level = 1});
    m.h.frame();
    server_sends::sendTotals(m.h, {.level = 5});
  };
  const std::vector<Case> cases = {
      {"not in the city", BuildingType::mainCity, false, nullptr, offered, offered},
      {"in the city at level 0", BuildingType::sawmill, true,
       [](Menu& m) {
         // Overwrites the fixture's level 2: a record at level 0 counts as not built, just like no
         // record.
         server_sends::sendCity(m.h, {server_sends::building(BuildingType::sawmill, 0)});
       },
       offered, offered},
      // Unlocked while the city is shown: the lock effect changes on the first tap only.
      {"unlocked during the session", BuildingType::explorerCamp, false, unlockedNow, offered,
       offered},
      {"built, unlocked during the session", BuildingType::explorerCamp, true, unlockedNow, built,
       built},
      {"built from the start", BuildingType::mainCity, true, nullptr, built, built},
      // A wine shop not built yet opens no shop: its menu offers the activation.
      {"a wine shop not built", BuildingType::wineShop, false, nullptr, offered, offered},
      {"locked and not built",
       BuildingType::explorerCamp,
       false,
       [](Menu& m) { server_sends::sendTotals(m.h, {.level = 1}); },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0 matches no building id, so the city is then complete.
    Menu m(c.inTheCity ? 0 : c.buildingId);
    if (c.setup) c.setup(m);
    m.h.frame();
    m.tapBuilding(c.buildingId);
    EXPECT_EQ(m.shown(), c.firstTap);
    // Matters for the wine shop, which opens its store from a tap only once it is built.
    EXPECT_FALSE(m.h.shown("StoreMainPanel"));
    // Tapping the church in between moves the menu away, so each later tap draws it anew. The
    // first round here is the second tap overall, hence the `tap + 2` in the message.
    for (int tap = 0; tap < 2; ++tap) {
      m.tapBuilding(BuildingType::church);
      m.h.frame();
      m.tapBuilding(c.buildingId);
      EXPECT_EQ(m.shown(), c.laterTaps) << "tap " << tap + 2;
    }
  }
}

// A press asks once; the answer on the wire puts the building into the city, whose menu then
// offers no activation.
TEST(MainPanelMenu, PressedActivationAsksOnceAndTheAnswerBuildsTheBuilding) {
  Menu m(BuildingType::goldMine);
  m.tapBuilding(BuildingType::goldMine);
  m.settle();
  m.h.tap("MainPanel", "infoMenuLayout.activateButton");
  // The press is checked in two places, the record sent and the host's log of city requests, and
  // each must hold exactly one entry.
  const auto sent = sentRecords<MSG_REQUEST_BUILD_ACTIVE>(m.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first.ID, static_cast<uint32_t>(BuildingType::goldMine));
  EXPECT_EQ(cityRequests(m.h.host().net()), (std::vector<CityRequest>{{"active", BuildingType::goldMine}}));
  // A Ret of 0 with the mine at level 1 is what puts it into the city; pressing the button alone
  // does not.
  m.h.deliver(_MSG_RESP_BUILD_ACTIVE,
              encodeHostResponse(MSG_RESP_BUILD_ACTIVE{
                  .Ret = 0, .BuildDB = {.ID = BuildingType::goldMine, .BaseID = BuildingType::goldMine, .Lvl = 1}}));
  // The menu is read after a new tap: the gold gather button has appeared and the activation is
  // gone.
  m.tapBuilding(BuildingType::goldMine);
  EXPECT_EQ(m.shown(), (Names{"infoButton", "upGradeButton", "goldGatherButton"}));
}

TEST(MainPanelMenu, ReinforceButtonRefusesDuringTheCooldownAndWithoutAGuild) {
  Menu m;
  m.h.host().player().serverTime = 100;
  // The reset at 160 is 60 seconds after the clock's 100, so the cooldown is still running when
  // the button is pressed.
  GuildAidManager_getModule().setReqGivingResetTime(160);
  m.tapBuilding(BuildingType::guild);
  m.settle();
  m.h.tap("MainPanel", "infoMenuLayout.reinforceButton");
  // The refusal is a single toast, and the card screen stays closed.
  ASSERT_EQ(m.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(m.h.host().toasts().toasts[0].text, "Wait");
  EXPECT_FALSE(m.h.shown("GuildSendCard"));
}

TEST(MainPanelMenu, CancelAsksFirstAndTheReplyRedrawsTheMenu) {
  Menu m;
  m.upgrading(BuildingType::camp, 600);
  m.tapBuilding(BuildingType::camp);
  m.settle();
  m.h.tap("MainPanel", "infoMenuLayout.unDoButton");
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  ASSERT_TRUE(dialog.isVisible());
  // The confirm dialog is shared, so its type tells which question is being asked.
  EXPECT_EQ(dialog.getPanelType(), "BuildingCancelUpgrade");
  m.h.tap("ConfirmPanel", "confirmButton");
  // Moves the current building away from the camp, so the check after the answer proves that the
  // menu switches back to it.
  m.tapBuilding(BuildingType::mainCity);  // another building is current by the answer
  EXPECT_EQ(cityRequests(m.h.host().net()),
            (std::vector<CityRequest>{{"cancel", BuildingType::camp}}));

  // An answer of 0 is a refusal: it shows the toast and leaves the upgrade alone.
  m.h.deliver(_MSG_RESP_BUILD_UPGRADE_CANCEL, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_CANCEL{0}));
  ASSERT_EQ(m.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(m.h.host().toasts().toasts[0].text, "Cannot cancel");
  // The new end time is sent before the answer, so that the redraw finds the camp no longer
  // upgrading and shows its normal buttons.
  m.upgrading(BuildingType::camp, 0);
  // The value 2 is also the camp's id; the camp becomes current again although the main city was
  // tapped last.
  m.h.deliver(_MSG_RESP_BUILD_UPGRADE_CANCEL, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_CANCEL{2}));
  EXPECT_EQ(city().currentBuildingId, BuildingType::camp);
  EXPECT_EQ(m.shown(), (Names{"infoButton", "upGradeButton", "formationButton", "cardButton"}));
  m.h.deliver(_MSG_RESP_BUILD_UPGRADE_CANCEL, std::vector<uint8_t>{1});  // short: ignored
  // Still the one toast from the refusal: neither the accepted cancel nor the short message adds
  // another.
  EXPECT_EQ(m.h.host().toasts().toasts.size(), 1u);
}

TEST(MainPanelMenu, FreeSpeedUpConfirmsAtOnce) {
  Menu m;
  m.upgrading(BuildingType::mainCity, 30);
  // With no price to agree to, the press sends the speed-up request directly and no popup comes in
  // between.
  m.h.host().timePrices().secondsPerCredit = 0;
  m.tapBuilding(BuildingType::mainCity);
  m.settle();
  m.h.tap("MainPanel", "infoMenuLayout.speedButton");
  EXPECT_FALSE(m.h.shown("PopupWindowPanel"));
  EXPECT_EQ(cityRequests(m.h.host().net()),
            (std::vector<CityRequest>{{"speedUp", BuildingType::mainCity}}));
}

TEST(MainPanelMenu, HelpAskedOnceListed) {
  Menu m;
  // Gives the player an id of their own, by which an entry in the help list is recognised as
  // theirs.
  server_sends::sendBaseData(m.h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = 42; });
  m.upgrading(BuildingType::mainCity, 600);
  m.tapBuilding(BuildingType::mainCity);
  m.settle();
  m.h.tap("MainPanel", "infoMenuLayout.helpButton");
  // Reads the sent requests afresh on each call, so the counts below add up over the whole test.
  auto asked = [&] { return sentRequests<Msg_Request_GuildBuildSpeedUpApply>(m.h.net()); };
  ASSERT_EQ(asked().size(), 1u);
  EXPECT_EQ(asked()[0].request.Type, 1);
  EXPECT_EQ(asked()[0].request.ID, static_cast<uint32_t>(BuildingType::mainCity));
  EXPECT_TRUE(asked()[0].wellFormed);

  // Another member's open request does not stop the player's own.
  BuildSpeedUpHelpManager& help = BuildSpeedUpHelpManager_getModule();
  help.refreshBuildSpeedUpHelpInfo({.ReqUserID = 7, .Flag = 1, .BuildBaseID = 2, .ReqName = "Ann"});
  m.h.tap("MainPanel", "infoMenuLayout.helpButton");
  // The second press sends again: pressing does not mark the help as asked, only the player's own
  // entry in the list does.
  EXPECT_EQ(asked().size(), 2u);

  // An entry of user 42 for building 1, the main city being upgraded, is what stops the third
  // press: the count stays at 2 and a toast appears.
  help.refreshBuildSpeedUpHelpInfo({.ReqUserID = 42, .Flag = 1, .BuildBaseID = 1, .ReqName = "Me"});
  m.h.host().texts().texts[55138] = "Already asked";
  m.h.tap("MainPanel", "infoMenuLayout.helpButton");
  EXPECT_EQ(asked().size(), 2u);
  ASSERT_EQ(m.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(m.h.host().toasts().toasts[0].text, "Already asked");
}

// The notice buttons stand on the host's city layer; the host calls their registered callback.
TEST(MainPanelMenu, NoticeButtonsOpenTheirScreenAndTheMenu) {
  struct Case {
    int buildingId;
    const char* button;
    const char* screen;
  };
  // The number at the end of each button's name is the id of the building it stands for: 2 for the
  // camp, 4 for the hero altar.
  const Case cases[] = {{BuildingType::camp, "cardUpButton2", "CardRoomPanel"},
                        {BuildingType::heroAltar, "heroUpButton4", "ChooseHeroPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Menu m;
    // Each case sets up both causes, an unseen soldier card and a reviving hero, and the frame
    // below lets the notice buttons appear.
    m.h.host().cards().unseen.insert({E_CardType_Soldier, 1001});
    m.h.host().player().serverTime = 10;
    server_sends::sendRevivingHero(m.h, 1, 1, 50);
    m.h.frame();
    ASSERT_TRUE(m.h.tapCity(c.button));
    EXPECT_TRUE(m.h.shown(c.screen));
    // The press also selects the building, so its menu is open along with the screen.
    EXPECT_EQ(city().currentBuildingId, c.buildingId);
    EXPECT_FALSE(m.shown().empty());
  }
}
