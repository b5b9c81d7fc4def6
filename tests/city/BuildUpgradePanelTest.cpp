/*
 * Checks the building upgrade dialog against a small made-up city: what it shows for a level and
 * the next, what an upgrade or an instant finish costs, which requests its buttons send and what
 * the server's answers change. Each test builds an Upgrades fixture, which loads static tables and
 * texts and then sends the player and the city as server messages. Tests adjust that state, open
 * the dialog or deliver an answer, and read back labels, requests and toasts. Sending a request
 * holds the experience refresh of MainHomePanel and a refusal lets it go, so several tests end by
 * checking it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/StaticDataManager.h"
#include "host/Xml.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Msg/AllMessages.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// One dialog serves all openings within a test, so what an earlier building left in it can show up
// under the next one.
BuildUpgradePanel& dialog() { return BuildUpgradePanel_getModule(); }

using Request = CityRequest;
constexpr const char* kLayout = "BuildUpgradePanel";
constexpr Color kGreen{0, 255, 0};
constexpr Color kRed{255, 0, 0};
constexpr Color kWhite{255, 255, 255};

// A gold mine at level 1 (holds 600, 5 a minute; its upgrade to 2 costs 500 gold and 300 wood
// and takes 20 minutes; level 2 is its last), a main city at level 3 (needs player level 5, a
// camp at 3 and a tower at 2), a camp at 3 and a tower at 2 that upgrade no further. The
// player: level 5, 600 gold, 400 wood, 30 iron, 500 food and 200 diamonds; one builder. A
// diamond buys a minute, 10 gold or 10 wood.
struct Upgrades {
  // Declared first because the constructor body fills its tables, texts and player through it.
  Harness h{server_sends::playerFromServer()};
  // `notBuilt`: a building left out of the city.
  explicit Upgrades(int notBuilt = 0) {
    setTable(h, "build",
             "id\tname\tbuildingType\n1\t6001\t1\n2\t6002\t2\n12\t6012\t12\n26\t6026\t26\n");
    // A row describes its own level and carries the price of leaving it: the mine's level 1 row
    // holds the 1200 s, 500 gold and 300 wood of the upgrade to 2. The same goes for the limits,
    // so the main city's needs for level 4 stand in its level 3 row. A building whose next level
    // has no row is at its top.
    setTable(h, "buildLvl",
             "id\tlevel\tplayerLvl\tplayerExp\ttime\tmovementPath\tvecValue1{resourceType,nums}\t"
             "vecConsume{resourceType,subType,nums}\tvecLimit{id,buildingLevel}\n"
             "12\t1\t1\t40\t1200\tmine1\t24,600;20,5\t1,0,500;2,0,300\t\n"
             "12\t2\t1\t60\t2400\tmine2\t24,800;20,5\t1,0,700\t\n"
             "1\t3\t5\t100\t600\tcity3\t7,60;27,100;28,200;30,50\t1,0,100\t2,3;26,2\n"
             "1\t4\t6\t120\t900\tcity4\t7,80;27,150;28,200;34,3;30,40\t\t\n"
             "2\t3\t1\t0\t60\tcamp3\t1,4\t\t\n"
             "26\t2\t1\t0\t60\ttower2\t29,800\t\t\n");
    // The title is put together from pieces: "Up " + name + " to " + level + "!" gives "Up Mine to
    // 2!". Tests compare whole strings, so the blanks inside the pieces count.
    h.host().texts().texts = {{6001, "Main City"},
                              {6012, "Mine"},
                              {6002, "Camp"},
                              {6026, "Tower"},
                              {50317, "Up "},
                              {50318, " to "},
                              {50319, "!"},
                              {30088, "Top level"},
                              {51109, "Needs level %d"},
                              {30071, "Needs %s at %d"},
                              {50071, "Upgrade"},
                              {50354, "Speed up"},
                              {30078, "Stored"},
                              {30079, "Gold"},
                              {50316, "h"},
                              {30131, "Iron cap"},
                              {30166, "Food cap"},
                              {50314, "Mana"},
                              {50320, "Attack"},
                              {55054, "Not enough diamonds"},
                              {30107, "Upgrade?"},
                              {50061, "Finish now"},
                              {30110, "Pay %d to finish %s"},
                              {30113, "Builders busy: finish %s to upgrade %s"},
                              {55048, "Upgraded"}};
    // The expected prices and colours below rest on these stocks: 600 gold and 400 wood cover the
    // mine's 500 and 300, and 200 diamonds cover its instant price of 100. A test that needs a
    // shortage sends new totals afterwards.
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
      data.Lvl = 5;
      data.Gold = 600;
      data.Wood = 400;
      data.Forage = 500;
      data.Credit = 200;
      data.Farmer = 1;
    });
    h.host().player().iron = 30;  // no message of the server carries iron
    std::vector<MSG_RESP_PLAYER_DATA_BUILD::Building> city{
        server_sends::building(BuildingType::mainCity, 3),
        server_sends::building(BuildingType::camp, 3),
        server_sends::building(BuildingType::tower, 2)};
    // Of the four buildings only the mine can be left out; any other id passed as notBuilt still
    // gives the full city.
    if (notBuilt != BuildingType::goldMine)
      city.push_back(server_sends::building(BuildingType::goldMine, 1));
    server_sends::sendCity(h, city);
    // With a diamond for each 60 s, the mine's 1200 s cost 20.
    h.host().timePrices().secondsPerCredit = 60;
  }
  // The message names one building, and the others keep their levels. Tests that lower the camp
  // and then the tower depend on that.
  void build(int id, int level) { server_sends::sendCity(h, {server_sends::building(id, level)}); }
  // The building's upgrade runs for `left` more seconds, at the level it stands.
  void upgrading(int id, int64_t left) {
    // The level is read back first because the message carries level and end time together. With
    // `left` at 0 the upgrade ends at the current server time, which counts as idle, so table rows
    // can use 0 for a building that is not upgrading.
    const int level = h.host().buildings().getBuildingLevel(id);
    server_sends::sendCity(
        h, {server_sends::building(id, level, h.host().player().getServerTime() + left)});
  }
  void named() {
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.Name = "p"; });
  }
  void open(int id) {
    // The id goes in before the dialog is shown, since the showing draws the building that is set.
    dialog().setBuildingId(id);
    dialog().show(true);
  }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return h.widget(kLayout, "panelBuildUp." + path); }
  std::shared_ptr<HeadlessWidget> row(int n, const char* label) {
    return at("panelNotCardBuild.panelInfo_" + std::to_string(n) + "." + label);
  }
  // Numbers come out in ascending order, so an expected list has to be ascending too. A visible
  // row that a case did not expect makes the comparison fail as well.
  std::vector<int> shownRows() {
    std::vector<int> shown;
    for (int n = 1; n <= 10; ++n) {
      if (at("panelNotCardBuild.panelInfo_" + std::to_string(n))->isVisible()) shown.push_back(n);
    }
    return shown;
  }
  std::string title() { return at("labelTitle")->getText(); }
  std::string price() { return at("panelDown.panelDiamond.labelNum")->getText(); }
  std::string time() { return at("panelDown.btnUp.labelTime")->getText(); }
  // Reads the price on the confirmation's own button, so the tests can hold it against the one in
  // the dialog.
  std::string confirmationPrice() {
    return h.widget("PopupWindowPanel", "determineButton.btnTextBMFont")->getText();
  }
  std::vector<Request> requests() { return cityRequests(h.host().net()); }
  // Expected times go through the NativeTools formatter, so the tests check which number of
  // seconds is shown and not how it is written.
  static std::string duration(int64_t seconds) { return NativeTools::instance().converTimeToString(seconds); }
};

// A row's four parts as the player reads them. An empty difference means that the label is visible
// but blank, and its colour is then not compared.
struct RowView {
  std::string name, value, difference;
  Color colour;  // of the difference, when it has one
};

}  // namespace

TEST(BuildUpgradePanel, RowsAndDifferencesForTwoLevels) {
  struct Case {
    int id;
    std::string title, exp;
    std::vector<int> shown;
    std::vector<RowView> rows;
  };
  // The values come from two neighbouring rows of buildLvl. The mine's 5 a minute is shown as 5 *
  // 60 = 300 an hour, and its cap goes from 600 to 800, so +200. For the main city, type 27 goes
  // from 100 to 150 beside a stock of 30 iron, type 28 stays at 200, type 34 is missing at level 3
  // and counts as 0, and type 30 falls from 50 to 40.
  const std::vector<Case> cases = {
      // the mine's cap and its output per hour; an unchanged output shows an empty difference
      {BuildingType::goldMine, "Up Mine to 2!", "40", {1, 2}, {{"Stored", "600", "+200", kGreen}, {"Gold/h", "300", "", kWhite}}},
      // the main city follows the next level: the gold row stays hidden, capacities beside
      // their stocks, a kind new at the next level from 0, a fall in red without a sign
      {BuildingType::mainCity,
       "Up Main City to 4!",
       "100",
       {2, 3, 4, 5},
       {{"Iron cap", "30/100", "+50", kGreen},
        {"Food cap", "500/200", "", kWhite},
        {"Mana", "0", "+3", kGreen},
        {"Attack", "50", "-10", kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Upgrades t;
    t.open(c.id);
    ASSERT_TRUE(t.h.shown(kLayout));
    EXPECT_EQ(t.title(), c.title);
    EXPECT_EQ(t.at("panelDown.labelLvUpExpNum")->getText(), c.exp);
    EXPECT_TRUE(t.at("panelDown")->isVisible());
    EXPECT_FALSE(t.at("panelDec")->isVisible());
    EXPECT_EQ(t.shownRows(), c.shown);
    // Row numbers and expected rows run side by side: the first expected row belongs to the first
    // visible number, which is 2 for the main city, so `rows` needs as many entries as `shown`.
    for (size_t i = 0; i < c.shown.size(); ++i) {
      const int n = c.shown[i];
      SCOPED_TRACE(n);
      EXPECT_EQ(t.row(n, "labelName")->getText(), c.rows[i].name);
      EXPECT_EQ(t.row(n, "labelNum")->getText(), c.rows[i].value);
      EXPECT_TRUE(t.row(n, "labelAddNum")->isVisible());
      EXPECT_EQ(t.row(n, "labelAddNum")->getText(), c.rows[i].difference);
      if (!c.rows[i].difference.empty()) {
        EXPECT_EQ(t.row(n, "labelAddNum")->getColor(), c.rows[i].colour);
      }
    }
  }
}

// A building not built yet is built by its activation: its upgrade dialog, reached from its city
// menu after another building's, shows its first level under its plain name, nothing of the
// building shown before, and no upgrade to press.
TEST(BuildUpgradePanel, ABuildingNotBuiltShowsItsFirstLevelAndNoUpgrade) {
  struct Case {
    const char* name;
    bool inTheCity;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"not in the city", false, "A building"},
      {"in the city at level 0", true, "Mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There are two ways of not being built: no record in the city at all, or a record at level 0.
    Upgrades t(c.inTheCity ? 0 : BuildingType::goldMine);
    if (c.inTheCity) t.build(BuildingType::goldMine, 0);
    // The text changes after the city was sent. A mine in the city keeps the name it got then,
    // "Mine", while one without a record takes its title from the static text as it reads now.
    // Moving this line above the fixture's city message would make the two rows alike.
    t.h.host().texts().texts[6012] = "A building";  // the mine's static name
    t.named();
    t.h.host().buildingArmatures().place(BuildingType::goldMine);
    // The main city is drawn first on purpose: it has a price, a different title and rows 2 to 5,
    // so leftovers from it would show in the checks below.
    t.open(BuildingType::mainCity);
    ASSERT_EQ(t.title(), "Up Main City to 4!");
    t.h.tap(kLayout, "panelBuildUp.closeButton");

    MainPanel_getModule().show(true);
    ASSERT_TRUE(t.h.tapBuilding(BuildingType::goldMine));
    // 30 frames of 0.02 s let 0.6 s pass between the tap on the building and the tap on its menu
    // button.
    for (int i = 0; i < 30; ++i) t.h.frame(0.02f);
    t.h.tap("MainPanel", "infoMenuLayout.upGradeButton");
    ASSERT_TRUE(t.h.shown(kLayout));
    EXPECT_EQ(t.title(), c.title);
    EXPECT_FALSE(t.at("panelDown")->isVisible()) << "no upgrade, no price";
    EXPECT_FALSE(t.at("panelDec")->isVisible());
    EXPECT_FALSE(t.at("panelUnlock")->isVisible());
    // Both rows hold the values of level 1, 600 and 5 * 60 = 300, although the building stands at
    // no level. With nothing to compare against, the difference label is hidden and not merely
    // blank.
    EXPECT_EQ(t.shownRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.row(1, "labelNum")->getText(), "600");
    EXPECT_EQ(t.row(2, "labelNum")->getText(), "300");
    EXPECT_FALSE(t.row(1, "labelAddNum")->isVisible());
    const auto& pictures = t.h.host().buildingArmatures().pictures;
    ASSERT_FALSE(pictures.empty());
    // The movement is looked up by the address of the picture made last. "mine1" is the path in
    // the level 1 row, where the main city drawn before would have left "city3".
    EXPECT_EQ(t.h.host().buildingArmatures().movements[&*pictures.back()], "mine1");
    // The frame gives the dialog's own updating a chance to send something before the check that
    // nothing was sent.
    t.h.frame();
    EXPECT_TRUE(t.requests().empty());
    EXPECT_TRUE(GuideManager_getModule().finishNoticed.empty());
  }
}

TEST(BuildUpgradePanel, MaximumLevelShowsNoActionAndNoDifference) {
  Upgrades t;
  // The level 2 row does list a cost of 700 gold, but there is no level 3 row. The missing next
  // level decides, so neither the price nor a list of requirements appears.
  t.build(BuildingType::goldMine, 2);
  t.open(BuildingType::goldMine);
  EXPECT_EQ(t.title(), "Top level");
  EXPECT_FALSE(t.at("panelDown")->isVisible());
  EXPECT_FALSE(t.at("panelDec")->isVisible());
  EXPECT_EQ(t.row(1, "labelNum")->getText(), "800");
  EXPECT_FALSE(t.row(1, "labelAddNum")->isVisible());
  EXPECT_FALSE(t.row(2, "labelAddNum")->isVisible());
}

TEST(BuildUpgradePanel, UnmetRequirementsReplaceTheActionWithADescription) {
  struct Case {
    const char* name;
    int playerLevel, campLevel, towerLevel;
    std::string title, description;
  };
  // The player's level comes first and ends in a line break, even when no building follows. Of the
  // missing buildings just the first in the order of vecLimit is named, so camp 2 and tower 1 give
  // the camp alone. A missing building also turns the title into the plain name, while a missing
  // player level leaves the upgrade title.
  const std::vector<Case> cases = {
      {"player level and a building", 4, 2, 2, "Main City", "Needs level 5\nNeeds Camp at 3"},
      {"player level only", 4, 3, 2, "Up Main City to 4!", "Needs level 5\n"},
      {"two buildings: the first is named", 5, 2, 1, "Main City", "Needs Camp at 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Upgrades t;
    // All three values are lowered before the dialog opens, so that its first drawing meets them.
    server_sends::sendTotals(t.h, {.level = c.playerLevel});
    t.build(BuildingType::camp, c.campLevel);
    t.build(BuildingType::tower, c.towerLevel);
    t.open(BuildingType::mainCity);
    EXPECT_EQ(t.title(), c.title);
    EXPECT_FALSE(t.at("panelDown")->isVisible());
    EXPECT_TRUE(t.at("panelDec")->isVisible());
    EXPECT_EQ(t.at("panelDec.labelDec")->getText(), c.description);
  }
}

TEST(BuildUpgradePanel, CostsShowWhatThePlayerLacks) {
  Upgrades t;
  // Only gold is changed: 300 against 500 is red, while 400 wood against 300 stays white. The mine
  // has two costs, so the third cost panel is hidden.
  server_sends::sendTotals(t.h, {.gold = 300});
  t.open(BuildingType::goldMine);
  EXPECT_EQ(t.at("panelDown.panelCost_1.labelNum")->getText(), "500");
  EXPECT_EQ(t.at("panelDown.panelCost_1.labelNum")->getColor(), kRed);
  EXPECT_EQ(t.at("panelDown.panelCost_2.labelNum")->getText(), "300");
  EXPECT_EQ(t.at("panelDown.panelCost_2.labelNum")->getColor(), kWhite);
  EXPECT_FALSE(t.at("panelDown.panelCost_3")->isVisible());
  // The button's picture follows the costs as a whole: one red cost is enough for btn_2, and btn_4
  // comes once all of them are covered.
  EXPECT_EQ(t.at("panelDown.btnUp")->normalTexture(), "res/ui/new_ui/button/btn_2.png");
  EXPECT_EQ(t.at("panelDown.btnUp.labelTabName")->getText(), "Upgrade");
  EXPECT_EQ(t.time(), Upgrades::duration(1200));

  server_sends::sendTotals(t.h, {.gold = 600});
  // The new gold total is drawn by this call; the test does not open the dialog again.
  dialog().showUpgradeInfo();
  EXPECT_EQ(t.at("panelDown.panelCost_1.labelNum")->getColor(), kWhite);
  EXPECT_EQ(t.at("panelDown.btnUp")->normalTexture(), "res/ui/new_ui/button/btn_4.png");
}

TEST(BuildUpgradePanel, OneInstantPriceWhileIdleAndWhileUpgrading) {
  struct Case {
    const char* name;
    int64_t left;
    int price;
    int64_t shownTime;  // after the first frame
  };
  // Idle, the price is 1200 / 60 + 500 / 10 + 300 / 10 = 20 + 50 + 30 = 100. With 600 s left it is
  // 600 / 60 = 10. With 5000 s left the time is cut to the level's 1200 and gives 20, though the
  // label still shows the full 5000.
  const std::vector<Case> cases = {
      // 20 minutes, 50 for the gold and 30 for the wood
      {"idle", 0, 100, 1200},
      // only the time left: the costs are paid
      {"upgrading", 600, 10, 600},
      // the time left is priced at most at the level's time
      {"upgrading longer than the level's time", 5000, 20, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Upgrades t;
    t.upgrading(BuildingType::goldMine, c.left);
    EXPECT_EQ(BuildUpgradePanel::getInstantFinishPrice(BuildingType::goldMine), c.price);
    t.open(BuildingType::goldMine);
    EXPECT_EQ(t.price(), std::to_string(c.price));
    // The opening draws the level's whole time even for a running upgrade, and the first frame
    // replaces it with the time left. The price is right from the start, so it is compared before
    // and after that frame.
    EXPECT_EQ(t.time(), Upgrades::duration(1200));
    t.h.frame();
    EXPECT_EQ(t.price(), std::to_string(c.price));
    EXPECT_EQ(t.time(), Upgrades::duration(c.shownTime));
    EXPECT_EQ(t.at("panelDown.btnUp.labelTabName")->getText(), c.left > 0 ? "Speed up" : "Upgrade");

    t.h.tap(kLayout, "panelBuildUp.panelDown.btnUpDiamond");
    ASSERT_TRUE(t.h.shown("PopupWindowPanel"));
    EXPECT_EQ(t.confirmationPrice(), std::to_string(c.price));
    t.h.tap("PopupWindowPanel", "determineButton");
    // The same button sends "speedUp" for a running upgrade and "imm" for an idle building. The
    // request is read after the confirmation, and only then is the experience refresh held.
    EXPECT_EQ(t.requests(), (std::vector<Request>{{c.left > 0 ? "speedUp" : "imm", BuildingType::goldMine}}));
    EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed());
  }
}

// The instant finish buys what its price is reckoned from: the rest of a running upgrade, whether
// or not it ends first, or else the whole next level. The upgrade dialog's button asks for it
// (refused when the diamonds fall short); so does the city menu's speed-up button of an upgrading
// building, at once without the dialog when the rest costs nothing, and with a price the
// diamonds do not cover only as a warning.
TEST(BuildUpgradePanel, InstantFinishBuysWhatItsPriceIsReckonedFrom) {
  enum Price { free, enough, shortOfIt };
  using Requests = std::vector<Request>;
  struct Case {
    const char* name;
    int64_t mineLeft, towerLeft;
    Price price;
    Requests fromDialog, fromCityMenu;
  };
  // Every request expected here names the mine. In the rows where the tower ends first, a request
  // for building 26 would therefore fail the case.
  const Requests speedUp{{"speedUp", BuildingType::goldMine}}, instant{{"imm", BuildingType::goldMine}};
  const std::vector<Case> cases = {
      {"first to end, free", 60, 600, free, speedUp, speedUp},
      {"first to end, enough diamonds", 60, 600, enough, speedUp, speedUp},
      {"first to end, too few diamonds", 60, 600, shortOfIt, {}, speedUp},
      {"another ends first, free", 600, 60, free, speedUp, speedUp},
      {"another ends first, enough diamonds", 600, 60, enough, speedUp, speedUp},
      {"another ends first, too few diamonds", 600, 60, shortOfIt, {}, speedUp},
      // An idle building has no speed-up button.
      {"not upgrading, free", 0, 60, free, instant, {}},
      {"not upgrading, enough diamonds", 0, 60, enough, instant, {}},
      {"not upgrading, too few diamonds", 0, 60, shortOfIt, {}, {}},
  };
  for (const bool fromTheCityMenu : {false, true}) {
    for (const Case& c : cases) {
      // The rows with no time left run from the dialog only, as the city menu has no button to tap
      // for them.
      if (fromTheCityMenu && c.mineLeft == 0) continue;
      SCOPED_TRACE(std::string(c.name) + (fromTheCityMenu ? ", from the city menu" : ", from the dialog"));
      Upgrades t;
      t.upgrading(BuildingType::goldMine, c.mineLeft);
      t.upgrading(BuildingType::tower, c.towerLeft);
      // Setting all three rates to 0 makes the finish free, for the idle building's gold and wood
      // as well as for the time.
      if (c.price == free) {
        auto& prices = t.h.host().timePrices();
        prices.secondsPerCredit = prices.goldPerCredit = prices.woodPerCredit = 0;
      }
      if (c.price == shortOfIt) server_sends::sendTotals(t.h, {.credit = 0});
      if (fromTheCityMenu) {
        t.named();
        t.h.host().buildingArmatures().place(BuildingType::goldMine);
        MainPanel_getModule().show(true);
        ASSERT_TRUE(t.h.tapBuilding(BuildingType::goldMine));
        for (int i = 0; i < 30; ++i) t.h.frame(0.02f);
        t.h.tap("MainPanel", "infoMenuLayout.speedButton");
      } else {
        t.open(BuildingType::goldMine);
        t.h.tap(kLayout, "panelBuildUp.panelDown.btnUpDiamond");
      }
      // The two ways differ in when they ask. The dialog asks even for a free finish but refuses
      // outright when diamonds are short; the city menu skips the question only when the finish is
      // free and still asks when diamonds are short.
      const bool asks = fromTheCityMenu ? c.price != free : c.price != shortOfIt;
      ASSERT_EQ(t.h.shown("PopupWindowPanel"), asks);
      if (asks) {
        EXPECT_EQ(t.confirmationPrice(), std::to_string(BuildUpgradePanel::getInstantFinishPrice(BuildingType::goldMine)));
        EXPECT_TRUE(t.requests().empty());
        t.h.tap("PopupWindowPanel", "determineButton");
      }
      // Without a question the outcome is already settled: a free finish from the city menu has
      // been sent, and a refused one from the dialog has sent nothing. With too few diamonds the
      // same row thus expects no request from the dialog and a speed-up from the menu.
      EXPECT_EQ(t.requests(), fromTheCityMenu ? c.fromCityMenu : c.fromDialog);
    }
  }
}

TEST(BuildUpgradePanel, WhatThePlayerLacksForTheShownBuildingsNextUpgrade) {
  Upgrades t;
  EXPECT_EQ(dialog().getUpgradeLackResource(), std::nullopt) << "no building shown yet";
  server_sends::sendTotals(t.h, {.gold = 300, .wood = 100});
  t.open(BuildingType::goldMine);
  // Shortfalls are negative, stock minus cost: 300 - 500 gold and 100 - 300 wood both give -200. A
  // resource that suffices is left out and not listed with 0.
  const LackTable short_{{ItemType::gold, -200}, {ItemType::wood, -200}};
  EXPECT_EQ(dialog().getUpgradeLackResource(), short_);
  EXPECT_EQ(dialog().lackUpgradeResourcesTable, short_);
  // Totals left out of the message keep their value, so gold is still 300 and remains the only
  // shortfall.
  server_sends::sendTotals(t.h, {.wood = 400});
  EXPECT_EQ(dialog().getUpgradeLackResource(), (LackTable{{ItemType::gold, -200}}));
  server_sends::sendTotals(t.h, {.gold = 600});
  // An empty table means that nothing is missing, whereas nullopt means that there is no answer.
  // Callers have to keep the two apart.
  EXPECT_EQ(dialog().getUpgradeLackResource(), LackTable{});
  EXPECT_TRUE(dialog().lackUpgradeResourcesTable.empty());

  // Without the building or its level record there is nothing to say; the last answer stays.
  server_sends::sendTotals(t.h, {.gold = 0});
  // No row exists for level 9. Gold is 0 by now, so a table still reckoned from level 1 would list
  // it; the empty one is kept from the call before.
  t.build(BuildingType::goldMine, 9);
  EXPECT_EQ(dialog().getUpgradeLackResource(), std::nullopt);
  EXPECT_TRUE(dialog().lackUpgradeResourcesTable.empty());
}

TEST(BuildUpgradePanel, ABuildingNotInTheCityLacksNothing) {
  Upgrades t(BuildingType::goldMine);
  // With no gold at all, a mine in the city would lack 500. Without a record there is no level to
  // take costs from, so the answer is nullopt and not an empty table.
  server_sends::sendTotals(t.h, {.gold = 0});
  t.open(BuildingType::goldMine);
  EXPECT_EQ(dialog().getUpgradeLackResource(), std::nullopt);
  EXPECT_TRUE(dialog().lackUpgradeResourcesTable.empty());
}

TEST(BuildUpgradePanel, PriceFollowsTheTimeLeftFromFrameToFrame) {
  Upgrades t;
  t.upgrading(BuildingType::goldMine, 600);
  t.open(BuildingType::goldMine);
  t.h.frame();
  // The end time moves while the dialog is open, and the next frame alone brings price and time up
  // to date. 59 s are less than a minute but still cost 1, as a minute begun is paid in full.
  t.upgrading(BuildingType::goldMine, 59);
  t.h.frame();
  EXPECT_EQ(t.price(), "1");
  EXPECT_EQ(t.time(), Upgrades::duration(59));
  EXPECT_EQ(t.at("panelDown.btnUp")->normalTexture(), "new_ui/button/btn_3.png");
  // Once over, the idle building keeps what was shown.
  t.upgrading(BuildingType::goldMine, 0);
  // A frame redraws the price only while an upgrade runs. For the idle mine it would otherwise
  // jump to 100.
  t.h.frame();
  EXPECT_EQ(t.price(), "1");
}

TEST(BuildUpgradePanel, InstantFinishWithTooFewDiamondsIsRefused) {
  for (int64_t left : {int64_t{0}, int64_t{600}}) {
    SCOPED_TRACE(left);
    Upgrades t;
    server_sends::sendBaseData(t.h, [&](Msg_Resp_PlayerDataBase& data) {
      // The price is 600 / 60 = 10 for the running upgrade and 100 for the idle building, hence 9
      // and 99.
      data.Credit = left > 0 ? 9 : 99;  // one short of the price
      data.Guide = 0xFFFFF;             // past the tutorial: btnUp reports no step
    });
    t.upgrading(BuildingType::goldMine, left);
    t.open(BuildingType::goldMine);
    EXPECT_EQ(t.at("panelDown.panelDiamond.labelNum")->getColor(), kRed);
    t.h.tap(kLayout, "panelBuildUp.panelDown.btnUpDiamond");
    // While the mine upgrades, btnUp speeds it up and meets the same refusal. For an idle mine it
    // would start an ordinary upgrade, which 600 gold and 400 wood allow, so it is not tapped
    // then.
    if (left > 0) t.h.tap(kLayout, "panelBuildUp.panelDown.btnUp");  // the speed-up alike
    EXPECT_FALSE(t.h.shown("PopupWindowPanel"));
    EXPECT_TRUE(t.requests().empty());
    EXPECT_TRUE(t.h.net().sent().empty());
    ASSERT_FALSE(t.h.host().toasts().toasts.empty());
    EXPECT_EQ(t.h.host().toasts().toasts.back().text, "Not enough diamonds");
    // A refusal must leave the experience refresh alone, because no answer will come that could
    // let it go again.
    EXPECT_TRUE(MainHomePanel_getModule().expRefreshAllowed());
  }
}

TEST(BuildUpgradePanel, UpgradeRequestsFreeABuilderFirstWhenAllAreBusy) {
  struct Case {
    const char* name;
    int farmers;
    int64_t towerLeft;
    bool confirmation;
    std::vector<Request> requests;
  };
  // The tower's upgrade takes one builder. With two there is one left and the mine starts at once;
  // with one the player has to confirm finishing the tower first. With no builders and nothing
  // running there is no upgrade to finish, so the request goes out without a question.
  const std::vector<Case> cases = {
      {"a free builder and nothing missing: at once", 2, 60, false, {{"upgrade", 12}}},
      {"every builder busy: the soonest first", 1, 60, true, {{"speedUp", 26}, {"upgrade", 12}}},
      {"no builder and nothing running", 0, 0, false, {{"upgrade", 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Upgrades t;
    server_sends::sendBaseData(
        t.h, [&](Msg_Resp_PlayerDataBase& data) { data.Farmer = static_cast<uint8_t>(c.farmers); });
    t.upgrading(BuildingType::tower, c.towerLeft);
    t.open(BuildingType::goldMine);
    t.h.tap(kLayout, "panelBuildUp.panelDown.btnUp");
    // The guide step is reported on the tap itself, so it is there even while the confirmation is
    // still waiting.
    EXPECT_EQ(GuideManager_getModule().finishNoticed, std::vector<int>{E_Guide_Step_MainUp});
    EXPECT_EQ(t.h.shown("PopupWindowPanel"), c.confirmation);
    if (c.confirmation) {
      EXPECT_TRUE(t.requests().empty());
      t.h.tap("PopupWindowPanel", "determineButton");
    }
    // The order counts: the speed-up of 26 frees the builder that the upgrade of 12 needs.
    EXPECT_EQ(t.requests(), c.requests);
    EXPECT_FALSE(t.h.shown(kLayout));
    EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed());
  }
}

TEST(BuildUpgradePanel, RepliesByKindAndResult) {
  struct Case {
    const char* name;
    uint16_t id;
    std::vector<uint8_t> body;
    int completed;  // the building left for the city's celebration
    int menu;       // the building whose menu shows again, 0 none
    bool expHeld;   // the experience refresh still held afterwards
  };
  // This answer is built as a whole frame, and its first 4 bytes are cut off because deliver takes
  // the id and the body separately. The other answers are encoded without a head.
  auto upgrade = [](uint8_t ret, uint32_t id) {
    std::vector<uint8_t> frame = replyFrame(Msg_Resp_BuildUpgrade{ret, id, 5000});
    return std::vector<uint8_t>(frame.begin() + 4, frame.end());  // the fields after the head
  };
  // Success is told in different ways: a result of 0 for the upgrade and the speed-up, but a
  // building id other than 0 for the instant and the completed upgrade. A started upgrade
  // completes nothing, and an instant one does not bring the menu back. A body too short to read
  // changes nothing at all, so the hold set before stays.
  const std::vector<Case> cases = {
      {"upgrade started", _MSG_RESP_BUILD_UPGRADE, upgrade(0, 12), 0, 12, true},
      {"upgrade refused: the hold is let go", _MSG_RESP_BUILD_UPGRADE, upgrade(3, 12), 0, 0, false},
      {"speed-up done", _MSG_RESP_BUILD_UPGRADE_SPEEDUP, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_SPEEDUP{0, 12}), 12, 12, true},
      {"speed-up refused", _MSG_RESP_BUILD_UPGRADE_SPEEDUP, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_SPEEDUP{1, 12}), 0, 0, false},
      {"instant upgrade done", _MSG_RESP_BUILD_UPGRADE_IMM, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_IMM{12}), 12, 0, true},
      {"instant upgrade refused", _MSG_RESP_BUILD_UPGRADE_IMM, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_IMM{0}), 0, 0, false},
      {"upgrade complete", _MSG_RESP_BUILD_UPGRADE_COMPLETE, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_COMPLETE{12, 2}), 12, 12, true},
      {"nothing completed", _MSG_RESP_BUILD_UPGRADE_COMPLETE, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_COMPLETE{0, 0}), 0, 0, false},
      {"short answer: nothing changes", _MSG_RESP_BUILD_UPGRADE_SPEEDUP, {0}, 0, 0, true},
      {"short raw answer: nothing changes", _MSG_RESP_BUILD_UPGRADE, {0, 12}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Upgrades t;
    t.h.host().buildingArmatures().place(BuildingType::goldMine);
    dialog();  // binds the answers
    MainPanel& city = MainPanel_getModule();  // hidden: a completion waits for the next showing
    // Sets the hold that a sent request would leave, so that each row shows whether its answer
    // lets it go.
    MainHomePanel_getModule().isRefreshExp(false);
    t.upgrading(BuildingType::goldMine, 30);
    t.h.deliver(c.id, c.body);
    EXPECT_EQ(dialog().getCompleteBuildingId(), c.completed);
    EXPECT_EQ(city.currentBuildingId, c.menu);
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), !c.expHeld);
    // Even a refused or short answer gives no notice here, and a completion stays silent while the
    // city is hidden.
    EXPECT_TRUE(t.h.host().toasts().toasts.empty());
  }
}

TEST(BuildUpgradePanel, ACompletionIsCelebratedOnTheCitysNextShowing) {
  Upgrades t;
  t.h.host().buildingArmatures().place(BuildingType::goldMine);
  t.h.host().buildingArmatures().place(BuildingType::tower);
  // Fetched before the deliveries, because getting the dialog is what binds it to these answers.
  dialog();
  t.h.deliver(_MSG_RESP_BUILD_UPGRADE_COMPLETE, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_COMPLETE{26, 3}));
  t.h.deliver(_MSG_RESP_BUILD_UPGRADE_IMM, encodeHostResponse(MSG_RESP_BUILD_UPGRADE_IMM{12}));
  // There is room for a single finished building: the mine takes the place of the tower. That is
  // why two completions end in one toast below.
  EXPECT_EQ(dialog().getCompleteBuildingId(), BuildingType::goldMine);  // the later one
  EXPECT_TRUE(t.h.host().toasts().toasts.empty());
  MainPanel_getModule().show(true);
  t.h.frame();
  // The celebration uses the id up and sets it back to 0, so a later showing finds nothing to
  // celebrate.
  EXPECT_EQ(dialog().getCompleteBuildingId(), 0);
  ASSERT_EQ(t.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(t.h.host().toasts().toasts[0].text, "Upgraded");
}

TEST(BuildUpgradePanel, CampListsWhatItsNextLevelUnlocks) {
  Upgrades t;
  setTable(t.h, "soldier", "id\tnameId\n7\t0\n");
  // A reference into the host's own record, so the unlock list set further down reaches the dialog
  // without a city message.
  auto& camp = t.h.host().buildings().buildings[BuildingType::camp];
  t.open(BuildingType::camp);
  EXPECT_FALSE(t.at("panelUnlock")->isVisible());
  EXPECT_FALSE(t.at("panelUnlock.labelTitle")->isVisible());

  camp.unlockInfo = {{eUnlockInfoType_Soldier, 7}};
  // The dialog is already open and has to be told to draw the new list.
  dialog().showUpgradeInfo();
  ASSERT_TRUE(t.at("panelUnlock")->isVisible());
  const std::string button = "panelBuildUp.panelUnlock.listViewUnLock.cell[0].unLockButton";
  auto cell = t.h.widget(kLayout, button);
  // The tag packs the card's id and type into one number, here 7000 plus the soldier type, and the
  // tap below opens the matching info panel.
  EXPECT_EQ(cell->getTag(), 7 * 1000 + E_CardType_Soldier);
  EXPECT_TRUE(t.h.widget(kLayout, button + ".frameBtnBG")->isVisible());
  t.h.tap(kLayout, button);
  EXPECT_TRUE(t.h.shown("SoldierInfoPanel"));
}
