// The screen tour, as headless-client --tour takes it, against the development server over real
// sockets on 127.0.0.1: every screen of the home screen, its top bar and chest row, and the
// city's building menus opened and closed, their rows checked against what the client was given.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TourFixture.h"
#include "support/Requests.h"
#include "host/constants/CardEnums.h"
#include "host/headless/StaticTableText.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/SettlementPanel.h"
#include "ProjectFolders.h"

using namespace e2e;

TEST_F(ScreenTourTest, EveryScreenOpensDrawsItsDataAndClosesAgain) {
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_FALSE(tour.failed()) << wholeTable();
  struct Case {
    const char* screen;
    const char* holds;  // a part of its line
  };
  const std::vector<Case> cases = {
      // What the server gave: the mailbox's two mails, the profile's eight-card deck, two
      // friends, the world channel's three lines, the two friends who wrote to the player
      // privately, two guilds and a guild page of three members under its own three rows.
      {"mail", "| 2/2 "},
      {"profile", "| 8/8 "},
      {"friends", "| 2/2 "},
      {"chat: world", "| 3/3 "},
      {"chat: private", "| 2/2 "},
      {"guild list (building 25)", "| 2/2 "},
      {"guild page (building 25)", "| 6/6 "},
      {"guild creation (building 25)", "| ok"},
      // Having joined the listed guild (four members with the player), what a member sees.
      {"guild joined (building 25)", "| 6/6 "},
      {"own guild page (member)", "| 7/7 "},
      {"guild member (member)", "| ok"},
      {"guild card aid (member)", "| ok"},
      {"chat: guild (member)", "| ok"},
      {"guild left", "| 7/7 "},
      // Lists counted against the data the client loaded: the static achievement marks, the
      // main and daily tasks, the activities, the help topics, the vitality tasks, the arena
      // levels and the rankings' first pages.
      {"achievements", "| 3/3 "},
      {"achievements: tasks", "| 3/3 "},
      {"activities", "| 3/3 "},
      {"help", "| 6/6 "},
      {"vitality", "| 3/3 "},
      {"daily tasks", "| 2/2 "},
      {"seven-day sign-in", "| 2/2 "},
      {"arena levels", "| 5/5 "},
      {"rank: players", "| 7/7 "},
      {"rank: guilds", "| 2/2 "},
      // The shop's tabs: the static chest and resource goods at the player's arena level, the
      // shop file's eight recharge products with payment on, the mystery shop's three goods; the
      // home page tab is never offered. The wine shop shows the tab shown last.
      {"shop: chests", "| 2/2 "},
      {"shop: resources", "| 3/3 "},
      {"shop: diamonds", "| 8/8 "},
      {"shop: tab 3", "| 8/8 "},
      {"shop: tab 4", "| 3/3 "},
      {"shop: tab 5", "| not offered"},
      {"battle reports", "| 2 "},
      {"replay left early", "| ok"},
      {"settings", "| ok"},
      {"world map", "| ok"},
      {"chest slot 1", "| MainMenu:panelBoxPage.btnOpenBox_1 "},
      {"shop: diamonds", "| MainHomePanel:resourceInfoLayout.diamondsBGSprite "},
      // The camp's menu opens the card room (the deck editor) and the older line-up editor, each
      // with a row for the three cards outside the deck and the empty row after it; the altar's
      // the hero list.
      {"card room (building 2)", "| MainPanel:building 2 > MainPanel:infoMenuLayout.cardButton "},
      {"older line-up editor (building 2)", "| 2/2 "},
      {"hero list (building 4)", "| ok"},
      // The city menu's openers: the altar offers the hero shop and the hero skills, the god
      // statue the statues, the buildings not built yet their activation.
      {"hero skills (building 4)", "| 2/2 "},
      {"hero list (building 4)", "| 5/5 "},
      {"statues (building 19)", "| ok"},
      {"hero shop (pubButton)", "| offered by building 4"},
      {"hero skills (altarButton)", "| offered by building 4"},
      {"statues (statueButton)", "| offered by building 19"},
      {"activation (activateButton)", "| offered by building 3 10 11 21"},
      {"activation (building 3)", "| MainPanel:building 3 "},
      {"building upgrade (building 21)", "| ok"},
      // The city's other buildings open their screens at a tap or from their menus.
      {"shop (wine shop)", "| 8/8 "},
      {"mail (mail box)", "| 2/2 "},
      {"arena search (building 28)", "| ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::string found = line(c.screen);
    ASSERT_FALSE(found.empty()) << wholeTable();
    EXPECT_NE(found.find(c.holds), std::string::npos) << found;
  }
  // The actions taken: the daily task the home screen opens on claimed with a tap on it, the
  // activation of a building not built, the join of the listed guild; then the player quits it,
  // founds a guild of his own by typing its name and announcement, and types a new announcement
  // in its settings.
  const std::vector<Case> actions = {
      {"daily task claimed (at login)",
       "| Msg_Request_Daily_Task_Complete | Msg_Resp_Daily_Task_Complete | daily task 20002 taken, the screen closed | "
       "done"},
      {"activation (building 21)",
       "| MSG_REQUEST_BUILD_ACTIVE | MSG_RESP_BUILD_ACTIVE | in the city at level 1 | done"},
      {"gold pickup (building 12)", "| Msg_Request_Build_GoldPick | MSG_RESP_BUILD_GOLD_PICKUP | toast \"Collected "},
      {"wood pickup (building 13)", "| Msg_Request_Build_WoodPick | MSG_RESP_BUILD_WOOD_PICKUP |"},
      {"guild joined (building 25)", "| Msg_Request_GuildJoin | Msg_Resp_GuildJoin | in guild \"Iron Hill\", 7 rows | done"},
      // While in that guild the hero altar's upgrade starts from its dialog with the costs and
      // time of its level, the guild is asked to help, and the upgrade is finished for diamonds.
      {"building upgrade started (building 4)",
       "| MSG_Request_BuildUpgrade | Msg_Resp_BuildUpgrade | dialog showed costs 2400 1600 time "},
      {"building upgrade started (building 4)", "; took 2400 gold and 1600 wood; upgrading, "},
      {"guild help asked (building 4)",
       "| Msg_Request_GuildBuildSpeedUpApply | Msg_Resp_GuildBuildSpeedUpApply | toast 55125 \"Applied\" | done"},
      {"building upgrade finished (building 4)",
       "| MSG_REQUEST_BUILD_UPGRADE_SPEEDUP | MSG_RESP_BUILD_UPGRADE_SPEEDUP | toast \"Completed\", level 5, "},
      {"guild left", "| Msg_Request_GuildQuit | Msg_Resp_GuildQuit | in no guild | done"},
      {"guild founded",
       "| Msg_Request_GuildCreate | Msg_Resp_GuildCreate | own guild \"Tour Lions\" shows \"Founded on the tour.\" | done"},
      {"guild settings",
       "| Msg_Request_GuildAnnounce | Msg_Resp_GuildAnnounce | own guild \"Tour Lions\" shows \"New members welcome.\" | "
       "done"},
      // The camp's card screens: the first deck card levelled up from its detail; the first card
      // outside the full deck put in place of the last slot's, seen there when the deck editor
      // is opened again; the second deck chosen there and then the first again; the same card
      // put into the older line-up editor's last slot.
      {"card level-up",
       "| MSG_REQUEST_CARD_LVLUP | MSG_RESP_CARD_LVLUP | Swordsman (card 1001): level 2 to 3, the result shows \"Level 3\" | "
       "done"},
      {"deck editor: a card into the deck",
       "| MSG_REQUEST_SET_FORMATION | none (it has no answer) | toast \"Deck saved\"; opened again, slot 8 shows Lightning "
       "(card 2003) | done"},
      {"deck editor: deck 2 chosen",
       "| Msg_Request_SetCurFormation | none (it has no answer) | opened again, deck 2 is marked chosen | done"},
      {"deck editor: deck 1 chosen",
       "| Msg_Request_SetCurFormation | none (it has no answer) | opened again, deck 1 is marked chosen | done"},
      {"older line-up editor: a card into a slot",
       "| Msg_Request_SetLineUpSlot | none (it has no answer) | slot 8 shows Lightning (card 2003) at \"Level 1\" | done"},
      // The hero altar's screens: the dead hero revived at once, a hero card whose conditions hold
      // bought and one whose conditions do not bought at once, the first hero's first talent
      // unlocked and raised, its active skill raised.
      {"hero list: revive a dead hero",
       "| Msg_Request_HeroReviveTimeImm | Msg_Resp_HeroReviveTimeImm | toast 55067, hero 2 alive with its pick button | "
       "done"},
      {"hero list: buy a hero", "| Msg_Request_HeroUnlock | Msg_Resp_HeroUnlock | toast 30133, hero 4 owned at level 1 | done"},
      {"hero list: buy a hero at once",
       "| Msg_Request_HeroUnlockImm | Msg_Resp_HeroUnlockImm | toast 30133, hero 5 owned at level 1 | done"},
      {"hero talents: unlock a talent",
       "| Msg_Request_HeroTalentUnlock | Msg_Resp_HeroTalentUnlock | toast 55034, hero 1's first talent at level 1 | done"},
      {"hero talents: raise a talent",
       "| Msg_Request_HeroTalentUpgrade | Msg_Resp_HeroTalentUpgrade | toast 55048, hero 1's first talent at level 2 | "
       "done"},
      {"hero skills: raise a skill",
       "| MSG_REQUEST_HERO_SKILLUP | MSG_RESP_HERO_SKILLUP | toast 30173, skill 2901 at level 2, next costs 1000 | done"},
      // The arena: the server matches the first player it knows, the local AI plays him, and the
      // won battle's leave brings the medals the settlement shows.
      {"arena battle", "| MSG_REQUEST_ONLINE_MATCH_PVP | Msg_Resp_OnlinePvpLeave | settlement against \"Tester\" ("},
      {"arena battle", " plays): +30 trophies | done"},
  };
  for (const Case& c : actions) {
    SCOPED_TRACE(c.screen);
    const std::string found = foldedActionLine(c.screen);
    ASSERT_FALSE(found.empty()) << wholeTable();
    EXPECT_NE(found.find(c.holds), std::string::npos) << found;
  }
  // The shipped unlock conditions hold for the city's buildings; the defence tower, not in the
  // city, waits for a castle of level 6 or a player of level 15.
  EXPECT_EQ(MainPanel_getModule().lockState(E_BuildID_DefenseTower), BuildingState::unActived);
  EXPECT_EQ(MainPanelModule_isBuildingActived(E_BuildID_DefenseTower), std::pair(false, 15));
  for (int id : {2, 3, 4, 6, 10, 11, 12, 13, 21, 25, 28}) EXPECT_TRUE(MainPanelModule_isBuildingActived(id).first) << id;
  // The shipped tables give the screens their texts: the hero skills screen names the first
  // hero's active skill.
  EXPECT_EQ(road.h.widget("LorderPanel", "lorderLayout.skillBGSprite.skillaNameTextBMFont")->getText(), "Battle cry");
  EXPECT_FALSE(road.serverLogged("game: the arena battle is won, medals 30").empty());
  // The tour's requests were answered: the mailbox, the profile, the rankings and the guild.
  for (const char* request : {"game: Msg_Request_Mail_List", "game: Msg_Request_PlayerDB", "game: Msg_Request_ArenaRank",
                              "game: Msg_Request_GuildRank", "game: Msg_Request_GuildInfo",
                              "game: the player joins guild 9002", "game: the player quits guild 9002",
                              "game: the player founds guild 9003", "game: Msg_Request_GuildAnnounce",
                              "game: Msg_Request_ReportList"}) {
    EXPECT_FALSE(road.serverLogged(request).empty()) << request;
  }
}

// The shipped building table with one building's unlock conditions replaced by one: the player
// level given.
std::string buildingTableWithLevelCondition(int buildingId, int playerLevel) {
  std::ifstream file(std::string(CLIENT_DATA_DIR) + "/static/build.tsv");
  std::ostringstream table;
  size_t column = std::string::npos;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    if (line.size() && line.back() == '\t') cells.emplace_back();
    if (column == std::string::npos) {
      column = static_cast<size_t>(std::find(cells.begin(), cells.end(), "vecConditions{unlockType,id,buildingLevel}") -
                                   cells.begin());
    } else if (std::stoi(cells[0]) == buildingId && column < cells.size()) {
      cells[column] = std::to_string(e_UnlockConditionType_PlayerLvl) + ",0," + std::to_string(playerLevel);
    }
    for (size_t i = 0; i < cells.size(); ++i) table << (i ? "\t" : "") << cells[i];
    table << "\n";
  }
  return table.str();
}

// A building not built is activated by presses, answered by the game server, and stands in the
// city; one still locked offers no activation.
TEST_F(ScreenTourTest, BuildingsNotBuiltAreActivatedByPressesUnlessLocked) {
  constexpr int kLocked = 10, kPlayerLevel = 12;  // the player's level in the canned data
  ASSERT_TRUE(loadStaticTable(road.h.host().staticData(), "build",
                              buildingTableWithLevelCondition(kLocked, kPlayerLevel + 1)));
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_FALSE(tour.failed()) << wholeTable();
  EXPECT_NE(line("activation (activateButton)").find("| offered by building 3 11 21"), std::string::npos)
      << wholeTable();
  EXPECT_EQ(line("activation (building 10)"), "") << wholeTable();
  // The only other requests of the city are the hero altar's upgrade and its paid finish.
  EXPECT_EQ(cityRequests(road.h.host().net()),
            (std::vector<CityRequest>{{"active", 3}, {"active", 11}, {"active", 21}, {"upgrade", 4}, {"speedUp", 4}}));
  for (int id : {3, 11, 21}) {
    EXPECT_FALSE(road.serverLogged("game: building " + std::to_string(id) + " activated").empty()) << id;
    EXPECT_EQ(road.h.host().buildings().getBuildingLevel(id), 1) << id;
  }
  EXPECT_EQ(road.h.host().buildings().getBuildingLevel(kLocked), 0);
}

// A screen that cannot come up fails the tour, which still visits the screens after it.
TEST_F(ScreenTourTest, AScreenThatDoesNotShowFailsTheTourAndTheRestIsVisited) {
  road.h.host().panels().failLayout("SettingPanel");
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(line("settings").find("not reached: SettingPanel did not show"), std::string::npos) << wholeTable();
  EXPECT_NE(line("chat").find("| ok"), std::string::npos) << wholeTable();
}

// A list that draws fewer rows than its data has fails its screen.
struct ListFault {
  const char* panel;
  const char* list;
  int cells;  // what the list shows, whatever its data holds
  const char* screen;
  const char* fault;
};

class ScreenTourListFault : public ScreenTourTest, public testing::WithParamInterface<ListFault> {};

TEST_P(ScreenTourListFault, FailsTheScreenWhoseListDrawsFewerRowsThanItsRecords) {
  const ListFault& c = GetParam();
  afterEachFrame = [this, &c] {
    if (road.h.shown(c.panel)) road.h.widget(c.panel, c.list)->setCellNums(c.cells);
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(line(c.screen).find(c.fault), std::string::npos) << wholeTable();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScreenTourListFault,
    testing::Values(ListFault{"EmailPanel", "panelEmail.emailListView", 0, "mail", "emailListView drew nothing"},
                    ListFault{"StoreMainPanel", "panelStore.panelGoodsInfo.listViewGoods", 1, "shop: chests",
                              "listViewGoods drew 1 rows of 2"},
                    ListFault{"VitalityPanel", "taskListView", 2, "vitality", "taskListView drew 2 rows of 3"}),
    [](const testing::TestParamInfo<ListFault>& info) { return std::string(info.param.panel); });

// An announcement typed and answered that the guild's page does not show fails its action.
TEST_F(ScreenTourTest, AGuildPageWithoutTheTypedAnnouncementFailsItsAction) {
  const std::string announcement =
      "panelMain.panelInfo.listViewPlayer.cell[" + std::to_string(GuildMainPanel::kRowsBeforeMembers - 1) +
      "].panelVexorInfo.panelVexorDec.labelDec";
  afterEachFrame = [this, announcement] {
    // The founded guild's page shows its announcement; the one typed in the settings never comes.
    if (road.h.shown("GuildMain") && road.h.panel("GuildMain")->exists(announcement) &&
        road.h.widget("GuildMain", announcement)->getText() == "New members welcome.")
      road.h.widget("GuildMain", announcement)->setText("old news");
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(line("guild settings").find("no change seen after Msg_Resp_GuildAnnounce"), std::string::npos)
      << wholeTable();
}

// An upgrade dialog that shows other costs than the building's level fails the upgrade started
// from it.
TEST_F(ScreenTourTest, AnUpgradeDialogWithoutItsLevelsCostsFailsTheUpgrade) {
  const std::string cost = "panelBuildUp.panelDown.panelCost_1.labelNum";
  afterEachFrame = [this, cost] {
    if (road.h.shown("BuildUpgradePanel") && road.h.panel("BuildUpgradePanel")->exists(cost))
      road.h.widget("BuildUpgradePanel", cost)->setText("1");
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(actionLine("building upgrade started (building 4)").find("no change seen after Msg_Resp_BuildUpgrade"),
            std::string::npos)
      << wholeTable();
}

// An arena battle whose settlement does not show the answered trophies fails its action.
TEST_F(ScreenTourTest, AnArenaSettlementWithoutItsTrophiesFailsItsAction) {
  const std::string trophies = "panelSettlement.labelNum";
  afterEachFrame = [this, trophies] {
    if (road.h.shown("SettlementPanel")) road.h.widget("SettlementPanel", trophies)->setVisible(false);
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(actionLine("arena battle").find("no change seen after Msg_Resp_OnlinePvpLeave"), std::string::npos)
      << wholeTable();
}

// A hero revived whose row of the hero list still offers no pick button fails its action; the
// purchases on the same list are done all the same.
TEST_F(ScreenTourTest, ARevivedHeroWhoseRowDoesNotShowItFailsItsAction) {
  const std::string rows = "panelChooseHero.listViewHero";
  afterEachFrame = [this, rows] {
    if (!road.h.shown("ChooseHeroPanel")) return;
    for (int row = 0; row < road.h.widget("ChooseHeroPanel", rows)->getCellNums(); ++row) {
      road.h.widget("ChooseHeroPanel", rows + ".cell[" + std::to_string(row) + "].heroButton.btnGoBattle")->setVisible(false);
    }
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(actionLine("hero list: revive a dead hero").find("no change seen after Msg_Resp_HeroReviveTimeImm"),
            std::string::npos)
      << wholeTable();
  EXPECT_NE(actionLine("hero list: buy a hero").find("| done"), std::string::npos) << wholeTable();
}

// A close button is waited for while the screen brings it up (the arena search's comes after its
// intro); one that never comes fails its screen.
TEST_F(ScreenTourTest, ACloseButtonThatNeverComesUpFailsItsScreen) {
  afterEachFrame = [this] {
    if (road.h.shown("SettingPanel")) road.h.widget("SettingPanel", "panelSetting.closeButton")->setVisible(false);
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(line("settings").find("not closed: SettingPanel:panelSetting.closeButton is not offered"), std::string::npos)
      << wholeTable();
  // The screen left open lies over the home screen: a player can press nothing under it.
  EXPECT_NE(line("menu of building 28").find("under the mask of SettingPanel"),
            std::string::npos)
      << wholeTable();
}

// A replay left early whose time still ran out into its settlement fails its stop: the tour
// watches the home screen after the exit.
TEST_F(ScreenTourTest, AReplayThatSettlesAfterItWasLeftFailsItsStop) {
  bool left = false;
  afterEachFrame = [this, &left] {
    if (!left && road.h.logged("the game left the battle before its end") && road.h.shown("MainMenu")) {
      left = true;
      SettlementPanel_getModule().show(true);
    }
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(line("replay left early").find("the left replay opened its settlement"), std::string::npos)
      << wholeTable();
}
