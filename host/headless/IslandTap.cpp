#include "host/headless/IslandTap.h"

#include <string>

#include "host/Globals.h"

namespace {

constexpr const char* kWorldMapPanel = "MapPanel";
constexpr const char* kIslandTouched = "MapPanel_MapSpriteTouched";

}  // namespace

Refusal tapIsland(HeadlessHost& host, int worldId) {
  const auto map = host.panels().find(kWorldMapPanel);
  if (!map || !map->isVisible()) return std::string("the world map is not shown");
  if (!host.map().island(worldId)) return "the world map has no island of world " + std::to_string(worldId);
  globals().call<void(int)>(kIslandTouched, worldId);
  return std::nullopt;
}
