/*
 * Plays a tap or a drag on the world map and returns the first refusal met, or nothing once it
 * went through. Both entry points check that the map's panel is shown, then send the touch phases
 * through the panels, and only when none was refused carry out the effect: the router call or the
 * scroll.
 */
#include "host/headless/IslandTap.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "host/Globals.h"

namespace {

constexpr const char* kIslandTouched = "MapPanel_MapSpriteTouched";

// The panel the map is drawn in, while it is shown.
std::pair<std::shared_ptr<HeadlessPanel>, Refusal> shownMap(HeadlessHost& host) {
  auto panel = host.map().builtIn();
  if (!panel) return {nullptr, "the world map is not built"};
  if (!panel->isVisible()) return {nullptr, "the world map is not shown"};
  return {panel, std::nullopt};
}

// The phases of one touch of the map, each at its point; the refusal of the first refused.
Refusal touchMap(HeadlessHost& host, const HeadlessPanel& map,
                 std::initializer_list<std::pair<int, Point>> phases) {
  // A refusal ends the sequence but takes nothing back: when the end is refused, the begin has
  // already been sent.
  for (const auto& [phase, at] : phases) {
    if (auto refusal = host.panels().touchBeneath(map, at, phase).refusal) return refusal;
  }
  return std::nullopt;
}

}  // namespace

Refusal tapIsland(HeadlessHost& host, int worldId) {
  auto [map, refusal] = shownMap(host);
  if (refusal) return refusal;
  const auto island = host.map().island(worldId);
  if (!island) return "the world map has no island of world " + std::to_string(worldId);
  const Point at = island->converPosFromNodeToScreen(island->getPosition());
  if (auto refused = touchMap(host, *map, {{kTouchBegan, at}, {kTouchEnded, at}}))
    return refused;
  globals().call<void(int)>(kIslandTouched, worldId);
  return std::nullopt;
}

Refusal dragMap(HeadlessHost& host, Point from, Point by) {
  auto [map, refusal] = shownMap(host);
  if (refusal) return refusal;
  // Tested before any phase goes out, so a locked view sends no touches.
  if (!host.game().mapViewEnabled) return std::string("the world map's view is locked");
  // A drag from (100, 200) by (30, -10) moves to and ends at (130, 190).
  const Point to{from.x + by.x, from.y + by.y};
  if (auto refused = touchMap(host, *map,
                              {{kTouchBegan, from}, {kTouchMoved, to}, {kTouchEnded, to}}))
    return refused;
  host.map().scrollBy(by);
  return std::nullopt;
}
