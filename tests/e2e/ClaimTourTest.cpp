// The tour's claims, purchases and battle of the world map, each taken by presses and answered by
// the development server: a day of the monthly sign-in made up, the permanent month card's
// credit, a chest bought and its reveal played through, the first dungeon won from its island and
// the main task it finished claimed.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "TourFixture.h"

using namespace e2e;

namespace {

// The development server's day of the month (UTC), on which a day can be made up or not.
bool firstOfTheMonth() {
  using namespace std::chrono;
  return year_month_day{floor<days>(system_clock::now())}.day() == day{1};
}

}  // namespace

TEST_F(ScreenTourTest, ClaimsPurchasesAndTheMapBattleAreTakenAndTheirChangesShow) {
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_FALSE(tour.failed()) << wholeTable();
  struct Case {
    const char* action;
    const char* holds;  // a part of its line in the table of actions
  };
  const std::vector<Case> actions = {
      // Today signs the month's first day; the second is then made up for its price.
      {"monthly sign-in made up", firstOfTheMonth()
                                      ? "| no day to make up"
                                      : "| Msg_Request_MonthSigningFill | Msg_Resp_MonthSigningFill | day 2 made up | done"},
      {"permanent card's credit", "| Msg_Request_MonthCardRecv | Msg_Resp_MonthCardRecv | today's credit received"},
      {"permanent card's credit", "| done"},
      // The chest opens into gold and a copy of each soldier in turn, which the reveal lands.
      {"shop: buy a chest", "| Msg_Request_Shop_Buy | Msg_Resp_Shop_Buy | the reveal shows 6 rewards: Gold, "},
      {"shop: buy a chest", "| done"},
      {"map battle won",
       "| Msg_Request_Pve_Dungeon_Enter | MSG_RESP_PVE_DUNGEON_LEAVE | the settlement shows the victory over "
       "\"Raider captain\" | done"},
      {"main task claimed",
       "| Msg_Request_Task_Complete | Msg_Resp_Task_Complete | main task 10001 claimed, the screen shows task 10002 | "
       "done"},
  };
  for (const Case& c : actions) {
    SCOPED_TRACE(c.action);
    const std::string found = foldedActionLine(c.action);
    ASSERT_FALSE(found.empty()) << wholeTable();
    EXPECT_NE(found.find(c.holds), std::string::npos) << found;
  }
  // The server kept what the presses asked for, and each screen closed again.
  for (const char* kept : {"game: month card 2 received", "game: goods 201 bought", "game: dungeon 101 won"}) {
    EXPECT_FALSE(road.serverLogged(kept).empty()) << kept;
  }
  for (const char* screen : {"shop: buy a chest", "map battle won", "main task claimed"}) {
    EXPECT_NE(line(screen).find("| ok"), std::string::npos) << line(screen);
  }
}

// A battle of the map whose settlement shows no victory fails its action.
TEST_F(ScreenTourTest, AMapBattleWhoseSettlementShowsNoVictoryFailsItsAction) {
  const std::string victory = "panelSettlement.NodeVictory";
  afterEachFrame = [this, victory] {
    if (road.h.shown("SettlementPanel")) road.h.widget("SettlementPanel", victory)->setVisible(false);
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(actionLine("map battle won").find("no change seen after MSG_RESP_PVE_DUNGEON_LEAVE"), std::string::npos)
      << wholeTable();
  EXPECT_EQ(line("map battle won").find("| ok"), std::string::npos) << wholeTable();
}
