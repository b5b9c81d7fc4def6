#pragma once

#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/MapRelicStore.h"

// The world map screen (panel "MapPanel"): the host's world map with its islands, and the
// router that decides where a tap on an island leads (MapPanel_MapSpriteTouched). It asks for
// cloud areas to be uncovered and applies the answer, uncovers areas when the main city's level
// changes, and keeps the countdowns of the activity islands current while it is shown.
class MapPanel final : public Module {
 public:
  static constexpr int kOwnCityWorld = 2001;
  static constexpr int kMusic = 10002;
  // An island held by another player this long is offered to attack.
  static constexpr int64_t kEnemyAfterSeconds = 165600;
  static constexpr float kZoomStep = 0.1f;

  bool initialise() override;
  void defineGlobals() override;

  // The second argument is not read; callers pass it.
  void show(bool on, bool = false);
  bool isShowNow() const;
  void close();
  void requestUnlockArea(int areaId);
  void refreshActivityIsland(double dt);

  void refreshPanel();
  void mapSpriteTouched(int worldId);
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);
  void refreshCloudState(int buildingId);

  bool isFristOpen = true;
  // The relic sites of the map; the explorers in use are worked out from them
  // (relics.getRelicCostPeople()).
  MapRelicStore relics;
  // Takes a relic site off the map and out of the store.
  void removeCastle(int worldId);

 private:
  void goHome();
  void routeActivityIsland(int worldId, int dungeonId);
  void routeResourceIsland(int worldId);
  // The start screen of a site not explored, the exploration screen of one being explored.
  void openRelic(const RelicRecord& relic);

  PanelRef MapPanelObject;
  WidgetRef scrollView;
};

MapPanel& MapPanel_getModule();
// The map's relic store, reached without building the map's panel: the login hand-over and the
// relic screens need no map.
MapRelicStore& MapPanel_relicStore();
// The login hand-over: the relic sites replace the store's, each standing on the map as the island
// of its world, named after its relic; a tap on it opens its relic screens.
void MapPanel_setRelicSites(std::vector<RelicRecord> sites);
