/*
 * Covers the model that keeps the player's soldiers and groups, and the development screen that
 * shows one soldier. The model is filled from login records and then changed through its own add
 * calls, with names looked up in the static table. The screen takes its soldier from the host's
 * store instead, so its test fills that store and does not touch the model.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/HostRecords.h"
#include "src/ModelManager/SoldierManager.h"
#include "src/UI/SoldiersDevePanel.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

TEST(SoldierManager, TheLoginRecordAppendsSoldiersAndLeavesTheGroupsEmpty) {
  Harness h;
  setTable(h, "soldier", "id\tnameId\n3\t6003\n");
  h.host().texts().texts[6003] = "Archer";
  SoldierManager& soldiers = SoldierManager_getModule();
  MSG_RESP_PLAYER_DATA_SOLDIER record{.Soldier_Upgrade_BaseID = 3, .Soldier_Upgrade_EndTime = 900, .Len = 2,
                                      .SoldierDB = {{.BaseID = 3, .Lvl = 2}, {.BaseID = 4, .Lvl = 1}}};
  soldiers.setSoldierInfo(record);
  // The second record repeats soldier 3 at level 7, which shows both that fills append (2 + 1
  // entries) and that look-ups stop at the first match, level 2.
  record.SoldierDB = {{.BaseID = 3, .Lvl = 7}};
  record.Len = 1;
  soldiers.setSoldierInfo(record);
  EXPECT_EQ(soldiers.getAllSoldiersInfo().size(), 3u) << "a second fill appends";
  EXPECT_EQ(soldiers.getSoldierLevel(3), 2) << "look-ups give the first entry";
  EXPECT_EQ(soldiers.getSoldierLevel(9), std::nullopt);
  // The soldier count follows the latest record's Len, 1, and not the list, which holds three
  // entries by now.
  EXPECT_EQ(soldiers.getSoldierNums(), 1);
  EXPECT_EQ(soldiers.getSoldierUpgradeId(), 3);
  EXPECT_EQ(soldiers.getSoldierUpgradeEndTime(), 900);
  EXPECT_TRUE(soldiers.getAllGroupsInfo().empty());
  EXPECT_EQ(soldiers.getGroupNums(), 0);
  EXPECT_EQ(soldiers.getSoldierName(3), "Archer");
  // Soldier 4 is in the list but has no row in the static table, so holding a soldier does not by
  // itself give it a name.
  EXPECT_EQ(soldiers.getSoldierName(4), std::nullopt);

  soldiers.addSoldierNums();
  // The group count is a number of its own: it goes from 0 to 3 here, and adding one group entry
  // below leaves it at 3.
  soldiers.addGroupNums(3);
  soldiers.addGroupInfo({.BuildID = 1, .BaseID = 4, .Num = 6});
  EXPECT_EQ(soldiers.getSoldierNums(), 2);
  EXPECT_EQ(soldiers.getGroupNums(), 3);
  // Groups are found by BaseID, 4, and not by BuildID, 1.
  ASSERT_NE(soldiers.getGroupInfo(4), nullptr);
  EXPECT_EQ(soldiers.getGroupInfo(4)->Num, 6);
  EXPECT_EQ(soldiers.getGroupInfo(3), nullptr);
}

TEST(SoldiersDevePanel, ShowsAHeldSoldierOnItsTwoPages) {
  Harness h;
  h.host().soldiers().soldiers[3] = {.name = "Archer", .level = 4};
  SoldiersDevePanel& screen = SoldiersDevePanel_getModule();
  constexpr const char* kLayout = "SoldiersDevePanel";
  screen.show(true);
  EXPECT_FALSE(h.shown(kLayout)) << "no soldier chosen";
  screen.setSoldierId(8);
  screen.show(true);
  EXPECT_FALSE(h.shown(kLayout)) << "a soldier the store does not hold";
  // A refresh while the screen is hidden must not turn the page, so the attributes page is still
  // the visible one.
  screen.refreshIntroducePanel();
  EXPECT_TRUE(h.widget(kLayout, "soldiersLayout.soldAttriLayout")->isVisible()) << "no page change while hidden";
  // Ends the failed attempt before a soldier the store does hold is chosen.
  screen.show(false);

  screen.setSoldierId(3);
  screen.show(true);
  ASSERT_TRUE(h.shown(kLayout));
  auto w = [&](const std::string& path) { return h.widget(kLayout, "soldiersLayout." + path); };
  EXPECT_EQ(w("nameText")->getText(), "Archer");
  EXPECT_EQ(w("soldAttriLayout.soldierNameText2")->getText(), "Archer");
  EXPECT_EQ(w("leftLayout.lvNumText")->getText(), "4");
  EXPECT_TRUE(w("soldiersUpLayout.xiaohaoLayout")->isVisible());
  EXPECT_FALSE(w("soldiersUpLayout.timeLayout")->isVisible());

  ASSERT_TRUE(h.tap(kLayout, "soldiersLayout.soldDecButton"));
  EXPECT_TRUE(w("soldBackgLayout")->isVisible());
  EXPECT_FALSE(w("soldAttriLayout")->isVisible());
  // The upgrade and reset buttons change nothing.
  ASSERT_TRUE(h.tap(kLayout, "soldiersLayout.soldUPButton"));
  ASSERT_TRUE(h.tap(kLayout, "soldiersLayout.resetButton"));
  EXPECT_TRUE(w("soldBackgLayout")->isVisible());
  ASSERT_TRUE(h.tap(kLayout, "soldiersLayout.soldAttrButton"));
  EXPECT_TRUE(w("soldAttriLayout")->isVisible());
  EXPECT_FALSE(w("soldBackgLayout")->isVisible());
}
