// A building's upgrade as a player starts it in the city, against the development server over
// real sockets: the upgrade dialog shows the building's own name, costs and time, the press
// sends the request, the answer starts the countdown, and the server's completion, once the time
// is up, raises the building.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ClientRoad.h"
#include "apps/headless-client/PlayRoad.h"
#include "host/HostConstants.h"
#include "host/Xml.h"
#include "src/Enum.h"

using namespace e2e;

namespace {

HeadlessHost::Options playerFromServer() {
  HeadlessHost::Options options = overSockets();
  options.playerFromServer = true;
  return options;
}

class CityUpgradeRoad : public testing::Test {
 protected:
  CityUpgradeRoad() : road(playerFromServer()) {}
  void SetUp() override { ASSERT_NE(road.server, nullptr); }

  bool logIn() {
    PlayRoad(road.h.host(), [](const std::string&) {}).prepareHost();
    road.start("dev");
    return road.runUntil([&] { return road.serverOffered(); }) && road.h.tap("LoginPanel", "startButton") &&
           road.runUntil([&] { return road.firstScreenChosen(); }) &&
           // The daily task finished at login is claimed from the screen it opens over the city.
           road.h.tap("TaskPanel", "panelTask") && road.runUntil([&] { return !road.h.shown("TaskPanel"); });
  }
  // Whole seconds of virtual time, the server's clock running with them, until `done`.
  bool runSecondsUntil(const std::function<bool()>& done) {
    return serveUntil(*road.server, [&] {
      road.h.frame(1.0f);
      return done();
    });
  }
  std::string text(const std::string& path) { return road.h.widget("BuildUpgradePanel", "panelBuildUp." + path)->getText(); }

  Road road;
};

}  // namespace

TEST_F(CityUpgradeRoad, AnUpgradeStartedByPressesRunsOnTheServerClockAndCompletes) {
  ASSERT_TRUE(logIn());
  HeadlessBuildings& city = road.h.host().buildings();
  ASSERT_EQ(city.getBuildingLevel(BuildingType::heroAltar), 4);
  ASSERT_EQ(city.getFarmers(), 2) << "the builders of the login data";

  // The hero altar's menu, then its upgrade dialog: its name, and its level record's costs,
  // experience and time.
  ASSERT_TRUE(road.h.tapBuilding(BuildingType::heroAltar));
  ASSERT_TRUE(road.h.tap("MainPanel", "infoMenuLayout.upGradeButton"));
  ASSERT_TRUE(road.runUntil([&] { return road.h.shown("BuildUpgradePanel"); }));
  EXPECT_NE(text("labelTitle").find("Hero altar"), std::string::npos) << text("labelTitle");
  EXPECT_EQ(text("panelDown.labelLvUpExpNum"), "40");
  EXPECT_EQ(text("panelDown.panelCost_1.labelNum"), "2400");
  EXPECT_EQ(text("panelDown.panelCost_2.labelNum"), "1600");
  EXPECT_EQ(text("panelDown.btnUp.labelTime"), NativeTools::instance().converTimeToString(240));

  // A builder is free and nothing is missing: the press sends the request at once.
  ASSERT_TRUE(road.h.tap("BuildUpgradePanel", "panelBuildUp.panelDown.btnUp"));
  ASSERT_TRUE(road.runUntil([&] { return city.getBuildingUpgradeLeftTime(BuildingType::heroAltar) > 0; }));
  const int64_t left = city.getBuildingUpgradeLeftTime(BuildingType::heroAltar);
  // The host's server clock runs with the virtual frames, which may trail the server's wall clock
  // by a second or two: the end time the server set can then lie a little over 240 s ahead.
  EXPECT_LE(left, 243);
  EXPECT_GT(left, 200);
  EXPECT_EQ(city.getUpgradingNums(), 1);
  EXPECT_EQ(city.getBuildingLevel(BuildingType::heroAltar), 4);

  // The clock counts the time left down; once it has run out the server sends the completion,
  // the altar stands at level 5 with the records of that level, and the city celebrates it.
  ASSERT_TRUE(runSecondsUntil([&] { return city.getBuildingUpgradeLeftTime(BuildingType::heroAltar) < left; }));
  ASSERT_TRUE(runSecondsUntil([&] { return city.getBuildingLevel(BuildingType::heroAltar) == 5; }));
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(BuildingType::heroAltar), 0);
  ASSERT_NE(city.getBuilding(BuildingType::heroAltar)->getBuildingLvlRecord(), nullptr);
  EXPECT_EQ(city.getBuilding(BuildingType::heroAltar)->getBuildingLvlRecord()->getInt("level"), 5);
  const auto& toasts = road.h.host().toasts().toasts;
  EXPECT_TRUE(road.runUntil([&] {
    return std::any_of(toasts.begin(), toasts.end(), [](const auto& t) { return t.text == "Completed"; });
  }));
  EXPECT_FALSE(road.serverLogged("game: building 4 reached level 5").empty());
}
