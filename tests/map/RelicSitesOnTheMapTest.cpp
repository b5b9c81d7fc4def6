// The relic sites of the login data stand on the world map; a tap on one opens its relic screen.

#include <gtest/gtest.h>

#include <string>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "map/RelicFixtures.h"
#include "msg/HostRecordBodies.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RelicsOverPanel.h"
#include "src/UI/RelicsPanel.h"

namespace {

// The login data's relics handed to the map as the loading screen does: world 4 being explored
// (kind 21), world 5 not yet (kind 22).
void logIn(RelicWorld& w, const MSG_RESP_PLAYER_DATA_RELIC& relics) {
  ModuleTable::instance().load("src/NetManager/NetCallbackManager");
  w.h.net().RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_RELIC, "NetCallbackManager_respRelicInfo");
  w.h.deliver(_MSG_RESP_PLAYER_DATA_RELIC, bodies::of(relics));
  NetCallbackManager_setRelicInfo();
}

}  // namespace

TEST(RelicSitesOnTheMap, ATapOnASiteOpensTheScreenOfItsState) {
  struct Case {
    int world;
    const char* shown;
    const char* notShown;
    const char* name;
  };
  for (const Case& c : {Case{5, "RelicsPanel", "RelicsOverPanel", "Sunken gate"},
                        Case{4, "RelicsOverPanel", "RelicsPanel", "Old well"}}) {
    SCOPED_TRACE(c.world);
    RelicWorld w;
    logIn(w, bodies::relics());
    const auto island = w.h.host().map().island(c.world);
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->islandName, c.name);
    MapPanel_getModule().show(true);
    ASSERT_TRUE(w.h.tapIsland(c.world));
    EXPECT_TRUE(w.h.shown(c.shown));
    EXPECT_FALSE(w.h.shown(c.notShown));
    EXPECT_EQ(w.h.widget(c.shown, "buildNameTextBMFont")->getText(), c.name);
  }
}

// A later login's sites replace the earlier ones on the map too.
TEST(RelicSitesOnTheMap, ALaterLoginsSitesReplaceTheEarlierOnes) {
  RelicWorld w;
  logIn(w, bodies::relics());
  MSG_RESP_PLAYER_DATA_RELIC later = bodies::relics();
  later.RelicDB.erase(later.RelicDB.begin());
  later.Len = 1;
  logIn(w, later);
  EXPECT_EQ(w.h.host().map().island(4), nullptr);
  EXPECT_NE(w.h.host().map().island(5), nullptr);
  EXPECT_EQ(w.store().getRelicInfo(4), nullptr);
}
