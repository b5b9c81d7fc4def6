#include <gtest/gtest.h>

#include <vector>

#include "host/Globals.h"
#include "host/Panels.h"
#include "host/headless/IslandTap.h"
#include "support/Harness.h"

// A tap on an island reaches the island router only while the world map is shown and holds it.
TEST(IslandTap, ReachesTheIslandRouterOnlyOnAShownMapWithThatIsland) {
  Harness h;
  std::vector<int> touched;
  globals().define<void(int)>("MapPanel_MapSpriteTouched", [&](int worldId) { touched.push_back(worldId); });
  h.host().map().createIsland(40, 1, 0, false);

  EXPECT_EQ(tapIsland(h.host(), 40), "the world map is not shown");
  h.defineLayout("MapPanel", {{"scrollView", WidgetKind::Node}});
  PanelRef map = PanelsManager::instance().createPanel("MapPanel", true);
  map->show(false);
  EXPECT_EQ(tapIsland(h.host(), 40), "the world map is not shown");

  map->show(true);
  EXPECT_EQ(tapIsland(h.host(), 41), "the world map has no island of world 41");
  EXPECT_EQ(tapIsland(h.host(), 40), std::nullopt);
  EXPECT_EQ(touched, std::vector<int>{40});
}
