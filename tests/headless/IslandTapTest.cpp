/*
 * Drives taps and drags on the world map through the headless host. The free functions tapIsland
 * and dragMap answer with the reason for a refusal, while the harness's methods of the same names
 * answer true when the gesture goes through. The map must be both built with createMap and shown;
 * a tap then reaches the scroll view's listener first and the island router second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/Panels.h"
#include "host/headless/IslandTap.h"
#include "support/Harness.h"

namespace {

// A world map panel of the test's own with island 40 at (300, 200); what reaches the island
// router and a listener on the map's scroll view is recorded.
class Map {
 public:
  Map() {
    globals().define<void(int)>("MapPanel_MapSpriteTouched", [this](int worldId) {
      heard.push_back("island " + std::to_string(worldId));
    });
    globals().define<bool(int, float, float)>("Map_Scroll", [this](int phase, float x, float y) {
      heard.push_back("scroll view " + std::to_string(phase) + " at " + std::to_string(int(x)) + "," +
                      std::to_string(int(y)));
      // The touch is not claimed, so the listener hears phase 0 and no later one, and the tap
      // still goes on to the island.
      return false;
    });
    h.host().map().positionOf[40] = {300, 200};
    h.host().map().createIsland(40, 1, 0, false);
    h.defineLayout("MapPanel", {{"scrollView", WidgetKind::Node}});
    map = PanelsManager::instance().createPanel("MapPanel", true);
    map->showMask(false);
    map->setSwallowTouches(false);
    map->getQZChildByName("scrollView")->addTouchListener("Map_Scroll", 0, false);
  }

  // Declared first so that the host exists before the constructor's body defines globals and
  // creates the panel.
  Harness h;
  PanelRef map;
  std::vector<std::string> heard;
};

TEST(IslandTap, AnIslandTapGoesThroughTheMapsListenersToTheIslandRouter) {
  Map m;
  m.map->show(true);
  // Showing the panel is not enough: until createMap runs, this refusal comes even though island
  // 40 was already created.
  EXPECT_EQ(tapIsland(m.h.host(), 40), "the world map is not built");
  m.map->createMap();
  EXPECT_EQ(m.h.host().map().builtIn(), m.h.panel("MapPanel"));
  m.map->show(false);
  EXPECT_EQ(tapIsland(m.h.host(), 40), "the world map is not shown");
  m.map->show(true);
  EXPECT_EQ(tapIsland(m.h.host(), 41), "the world map has no island of world 41");
  // Refused taps must leave no trace: neither the listener nor the router was called by the three
  // above.
  EXPECT_TRUE(m.heard.empty());

  EXPECT_TRUE(m.h.tapIsland(40));
  EXPECT_EQ(m.heard, (std::vector<std::string>{"scroll view 0 at 300,200", "island 40"}));

  m.heard.clear();
  m.h.defineLayout("Dialog", {});
  // The dialog keeps its default mask, which is enough to cover the island.
  PanelsManager::instance().createPanel("Dialog", false)->show(true);
  EXPECT_EQ(tapIsland(m.h.host(), 40), "MapPanel: under the mask of Dialog");
  EXPECT_TRUE(m.heard.empty());
}

TEST(IslandTap, ADragScrollsTheMapUnlessItsViewIsLockedWhileIslandTapsGoOn) {
  Map m;
  m.map->createMap();
  m.map->show(true);
  EXPECT_TRUE(m.h.dragMap({100, 100}, {-50, 20}));
  EXPECT_EQ(m.heard, std::vector<std::string>{"scroll view 0 at 100,100"});
  // The island moves with the map by the drag's offset: 300 - 50 = 250 and 200 + 20 = 220.
  const Point moved = m.h.host().map().island(40)->converPosFromNodeToScreen({300, 200});
  EXPECT_EQ(moved, (Point{250, 220}));

  GameHost::instance().setMapViewEnable(false);
  EXPECT_EQ(dragMap(m.h.host(), {100, 100}, {-50, 20}), "the world map's view is locked");
  // The refused drag leaves the island where the first drag put it, at (250, 220).
  EXPECT_EQ(m.h.host().map().island(40)->converPosFromNodeToScreen({300, 200}), moved);
  EXPECT_TRUE(m.h.tapIsland(40)) << "the lock holds the map's scrolling, not its islands";
}

}  // namespace
