/*
 * Checks the dialogs that draw into one shared shell panel, and the god stone panel, which shows
 * nothing. A resource dialog is given a building id, then shown in a view; after that it is
 * redrawn by refreshPanel or by a timer that counts the upgrade down. The timer's id sits in a
 * global slot and has to be gone once the dialog closes, loses the shell to another dialog or is
 * deleted on the return to login.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/UI/BuildingInstitutePanel.h"
#include "src/UI/BuildingUpPanel.h"
#include "src/UI/GodStonePanel.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/ResourceBuildingPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kShell = "BuildingUpPanel";
constexpr int kMine = BuildingType::goldMine;
constexpr int kGoldStore = BuildingType::goldWareHouse;

// A gold mine (id = type 12) and a gold warehouse (10), both at level 2 of 3 for the mine and 2
// of 2 for the warehouse. The mine's next upgrade costs 500 gold and takes 600 s; a diamond
// buys a minute.
struct Dialogs {
  Harness h;
  Dialogs() {
    auto& texts = h.host().texts().texts;
    // Each text is its own id with a t in front, so a label shows which text id it was filled
    // from.
    for (int id : {30078, 30079, 30082, 7001}) texts[id] = "t" + std::to_string(id);
    texts[7012] = "Mine";
    texts[7010] = "Gold store";
    setTable(h, "build", "id\tname\tintro\tbuildingType\n12\t7012\t7001\t12\n10\t7010\t7001\t10\n");
    const std::string cap = std::to_string(EBuildingResourceType_GoldProduce);
    const std::string rate = std::to_string(EBuildingResourceType_GoldSpeed);
    // A row holds the time and cost of leaving its level, and the values the building has at that
    // level. The top level is the last one with a row: 3 for the mine, 2 for the warehouse.
    setTable(h, "buildLvl",
             "id\tlevel\ttime\tvecValue1{resourceType,nums}\tvecConsume{resourceType,subType,nums}\n"
             "12\t2\t600\t" + cap + ",40;" + rate + ",3\t1,0,500\n"
             "12\t3\t900\t" + cap + ",55;" + rate + ",4\t1,0,800\n"
             "10\t2\t300\t7,1000\t1,0,100\n");
    server_sends::sendCity(
        h, {server_sends::building(kMine, 2), server_sends::building(kGoldStore, 2)});
  }
  // Takes the server time at which the upgrade ends, not the time left; the two agree only while
  // the server clock stands at 0.
  void mineUpgradeEndsAt(int64_t serverTime) {
    server_sends::sendCity(h, {server_sends::building(kMine, 2, serverTime)});
  }
  ResourceBuildingPanel& dialog() { return ResourceBuildingPanel_getModule(); }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) {
    return h.widget(kShell, "buildingLayout." + path);
  }
  // Value rows count from 1 but sit one label further down, because labelLayout_1 holds the
  // building's level: row 1 is labelLayout_2.
  std::string row(int n, const char* label) {
    return at("topLayout.labelLayout_" + std::to_string(n + 1) + "." + label)->getText();
  }
  bool rowAddShown(int n) { return at("topLayout.labelLayout_" + std::to_string(n + 1) + ".addTextBMFont")->isVisible(); }
  std::string price() { return at("downLayout_1.diamondLayout.numTextBMFont")->getText(); }
  std::string time() { return at("downLayout_1.upButton.numTextBMFont")->getText(); }
};

TEST(ResourceBuildingPanel, TheUpgradeViewShowsIncrementsTimePriceAndCost) {
  Dialogs d;
  // One gold short of the 500 needed, which turns the cost red; exactly 500 is enough and turns it
  // white.
  server_sends::sendTotals(d.h, {.gold = 499});
  d.dialog().setBuildingId(kMine);
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);
  EXPECT_TRUE(d.h.shown(kShell));
  EXPECT_EQ(d.h.panel(kShell)->animations().back(), "resourceUpgrade");
  EXPECT_EQ(d.at("buildNameTextBMFont")->getText(), "Mine");
  EXPECT_EQ(d.at("topLayout.labelLayout_1.attributeTextBMFont")->getText(), "2");
  EXPECT_TRUE(d.at("topLayout.labelLayout_1.addTextBMFont")->isVisible());
  EXPECT_EQ(d.row(1, "nameTextBMFont"), "t30078");
  EXPECT_EQ(d.row(1, "attributeTextBMFont"), "40");
  EXPECT_EQ(d.row(2, "nameTextBMFont"), "t30079");
  EXPECT_EQ(d.row(2, "attributeTextBMFont"), "3");
  // Increments are the next level's values less the current ones: 55 - 40 = 15 and 4 - 3 = 1.
  EXPECT_EQ(d.row(1, "addTextBMFont"), "+15");
  EXPECT_EQ(d.row(2, "addTextBMFont"), "+1");
  EXPECT_TRUE(d.at("topLayout.labelLayout_3")->isVisible());
  // With no upgrade running the price covers the level's whole time: 600 s at a minute per diamond
  // is 10.
  EXPECT_EQ(d.price(), "10");
  EXPECT_EQ(d.time(), "00:10:00");
  EXPECT_EQ(d.at("downLayout_1.goldLayout.numTextBMFont")->getText(), "500");
  EXPECT_EQ(d.at("downLayout_1.goldLayout.numTextBMFont")->getColor(), (Color{255, 0, 0}));
  server_sends::sendTotals(d.h, {.gold = 500});
  d.dialog().refreshPanel();
  EXPECT_EQ(d.at("downLayout_1.goldLayout.numTextBMFont")->getColor(), (Color{255, 255, 255}));
  EXPECT_EQ(d.dialog().getUpgradeLackResource(), (std::map<int, int>{}));
  server_sends::sendTotals(d.h, {.gold = 100});
  // What is missing is given as a negative number, 100 - 500 = -400; a resource that suffices has
  // no entry.
  EXPECT_EQ(d.dialog().getUpgradeLackResource(), (std::map<int, int>{{ItemType::gold, -400}}));

  // A running upgrade shows its time left, never more than the level's time.
  d.mineUpgradeEndsAt(90);
  d.dialog().refreshPanel();
  EXPECT_EQ(d.time(), "00:01:30");
  // A started minute costs a full diamond: 90 s is one and a half minutes, so 2.
  EXPECT_EQ(d.price(), "2");
}

TEST(ResourceBuildingPanel, TheTopLevelAndTheWarehouseRows) {
  Dialogs d;
  d.dialog().setBuildingId(kGoldStore);
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);
  EXPECT_FALSE(d.at("topLayout.labelLayout_3")->isVisible()) << "a warehouse has one row";
  EXPECT_EQ(d.row(1, "nameTextBMFont"), "t30082");
  EXPECT_EQ(d.row(1, "attributeTextBMFont"), "1000");
  EXPECT_FALSE(d.at("topLayout.labelLayout_1.addTextBMFont")->isVisible()) << "no level above";
  for (int n = 1; n <= BuildingUpPanel::kRows; ++n) EXPECT_FALSE(d.rowAddShown(n)) << n;

  // The same shell is reused, so the row hidden for the warehouse has to be shown again for the
  // mine.
  d.dialog().setBuildingId(kMine);
  d.dialog().showByState(ResourceBuildingPanel::panelStateInfo);
  EXPECT_TRUE(d.at("topLayout.labelLayout_3")->isVisible());
  EXPECT_EQ(d.at("downLayout_2.contentTextBMFont")->getText(), "t7001");
  EXPECT_FALSE(d.rowAddShown(1)) << "the information view shows no increments";
}

TEST(ResourceBuildingPanel, ARefreshBeforeAnyViewChangesNothing) {
  Dialogs d;
  d.dialog().setBuildingId(kMine);
  d.dialog().refreshPanel();
  EXPECT_EQ(d.at("buildNameTextBMFont")->getText(), "");
  // The state reads info before any view was opened, so it can't be used to tell whether the
  // dialog has been shown.
  EXPECT_EQ(d.dialog().currentState, "info");
}

TEST(ResourceBuildingPanel, TheCountdownFollowsTheUpgradeAndRefreshesOnceWhenItEnds) {
  Dialogs d;
  d.mineUpgradeEndsAt(125);
  d.dialog().setBuildingId(kMine);
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);
  // The server clock runs with the frame: a second later, 61 seconds are left.
  d.mineUpgradeEndsAt(62);
  // The clock moves from 0 to 1, and 62 - 1 = 61 s are left, which still costs 2 diamonds.
  d.h.frame(1.0f);
  EXPECT_EQ(d.time(), "00:01:01");
  EXPECT_EQ(d.price(), "2");
  EXPECT_TRUE(d.dialog().countingDown);

  // The host reports an ended upgrade as 0 left: the dialog redraws once, at the level's time.
  server_sends::sendUpgradeCompleted(d.h, kMine, 3);
  d.h.frame(1.0f);
  EXPECT_FALSE(d.dialog().countingDown);
  EXPECT_EQ(d.at("topLayout.labelLayout_1.attributeTextBMFont")->getText(), "3");
  EXPECT_FALSE(d.at("topLayout.labelLayout_1.addTextBMFont")->isVisible()) << "now at the top level";
  // A marker: any further redraw would write Mine over it.
  d.at("buildNameTextBMFont")->setText("untouched");
  d.h.frame(1.0f);
  EXPECT_EQ(d.at("buildNameTextBMFont")->getText(), "untouched") << "only once";
}

TEST(ResourceBuildingPanel, ButtonsSendTheRequestsAndCloseEndsTheTimer) {
  Dialogs d;
  d.dialog().setBuildingId(kMine);
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);
  ASSERT_TRUE(d.h.tap(kShell, "buildingLayout.downLayout_1.upButton"));
  ASSERT_TRUE(d.h.tap(kShell, "buildingLayout.downLayout_1.immediatelyButton"));
  ASSERT_TRUE(d.h.tap(kShell, "buildingLayout.leftButton"));
  // The list is compared whole and in order, so it also shows that the left button sends nothing.
  EXPECT_EQ(cityRequests(d.h.host().net()),
            (std::vector<CityRequest>{{"upgrade", kMine}, {"speedUp", kMine}}));
  EXPECT_TRUE(timerSlots().ResourceBuildingPanel_ScheduleId.has_value());
  ASSERT_TRUE(d.h.tap(kShell, "buildingLayout.closeButton"));
  EXPECT_FALSE(d.h.shown(kShell));
  EXPECT_FALSE(timerSlots().ResourceBuildingPanel_ScheduleId.has_value());
}

TEST(ResourceBuildingPanel, TheTimerIsGoneAfterTheReturnToLoginAndADeletedPanelIsHarmless) {
  Dialogs d;
  d.mineUpgradeEndsAt(100);
  d.dialog().setBuildingId(kMine);
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);
  ASSERT_TRUE(timerSlots().ResourceBuildingPanel_ScheduleId.has_value());
  // Counted before the return to login, so that the drop below proves the timer itself was stopped
  // and not just its slot emptied.
  const int timers = d.h.host().scheduler().activeCount();

  LoginPanel_getModule().reopen();
  EXPECT_FALSE(timerSlots().ResourceBuildingPanel_ScheduleId.has_value());
  EXPECT_LT(d.h.host().scheduler().activeCount(), timers);
  EXPECT_FALSE(d.h.exists(kShell, "buildingLayout"));

  // The dialog's panel went with the others: its operations touch nothing and crash nothing.
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);
  d.dialog().refreshLeftTime();
  d.h.frame(1.0f);
  d.dialog().close();
  // Showing the dialog without its panel must not start a new timer either, as nothing would be
  // left to end it.
  EXPECT_FALSE(timerSlots().ResourceBuildingPanel_ScheduleId.has_value());
}

TEST(BuildingInstitutePanel, ListsTheSoldiersAndTakesTheShellsCallbacks) {
  Dialogs d;
  d.h.host().soldiers().soldiers = {{301, {"Archer", 1}}, {305, {"Knight", 2}}};
  d.mineUpgradeEndsAt(100);
  d.dialog().setBuildingId(kMine);
  d.dialog().showByState(ResourceBuildingPanel::panelStateUpgrade);  // the resource dialog had the shell first
  BuildingInstitutePanel& list = BuildingInstitutePanel_getModule();
  list.show(true);
  // Gives the resource dialog's timer a chance to run after the list took the shell; by the end of
  // this frame it has to be gone, or it would go on writing into a view that is no longer its own.
  d.h.frame(1.0f);
  EXPECT_FALSE(timerSlots().ResourceBuildingPanel_ScheduleId.has_value()) << "its view gave the shell away";
  EXPECT_EQ(d.h.panel(kShell)->getCallbackPanelName(), "BuildingInstitutePanel");
  EXPECT_EQ(d.h.panel(kShell)->animations().back(), "");
  const auto view = d.at("downLayout_4.buildingListView");
  ASSERT_EQ(view->getCellNums(), 2);
  // Cells count from 0, so cell 1 is the second soldier; the button's tag carries the soldier's
  // id.
  EXPECT_EQ(view->getCell(1)->getChildByName("buildingLayout")->getChildByName("equipButton_1")->getTag(), 305);
  list.refreshCell(7);  // no such cell: left alone

  // The shell passes its buttons to the panel named as its callback panel, so this tap closes the
  // list and not the resource dialog.
  ASSERT_TRUE(d.h.tap(kShell, "buildingLayout.closeButton"));
  EXPECT_FALSE(d.h.shown(kShell));

  // Showing the resource dialog again has to take the callbacks back, or its buttons would still
  // go to the list.
  d.dialog().showByState(ResourceBuildingPanel::panelStateInfo);
  EXPECT_EQ(d.h.panel(kShell)->getCallbackPanelName(), "ResourceBuildingPanel");
}

TEST(GodStonePanel, ActsOnNoPanel) {
  Harness h;
  GodStonePanel& stone = GodStonePanel_getModule();
  stone.show(true);
  stone.close();
  // Neither call needs a shell or a building, and no panel is left showing after them.
  EXPECT_TRUE(h.shownInOrder().empty());
}

}  // namespace
