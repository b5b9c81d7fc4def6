/*
 * Keeps the map's islands by world id and answers queries about them from plain tables that a
 * caller fills in. A key missing from a table reads as zero, or as the screen centre for a
 * position. Creating an island copies its position and the current scroll into it, so later edits
 * to the tables do not reach it, while scrollBy updates the panel and the islands together.
 */
#include "host/headless/HeadlessMapPanel.h"

namespace {

constexpr Point kScreenCentre{480, 320};

// Uses find rather than operator[], so a query never adds an entry to the table.
template <class Map>
auto valueOr(const Map& map, int key, typename Map::mapped_type fallback) {
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

HeadlessIsland::HeadlessIsland(int world, int dungeon, int model, bool fresh, Point at,
                               Point offset)
    : worldId(world), dungeonId(dungeon), modelId(model), isNew(fresh), position(at),
      screenOffset(offset) {
  for (const char* name : kChildren) {
    children_[name] = std::make_shared<HeadlessWidget>(name, WidgetKind::Text);
  }
}

void HeadlessIsland::setChildVisible(const std::string& childName, bool visible) {
  if (auto found = child(childName)) found->setVisible(visible);
}

WidgetRef HeadlessIsland::getChildNode(const std::string& childName) {
  return WidgetRef(child(childName));
}

std::shared_ptr<HeadlessWidget> HeadlessIsland::child(const std::string& childName) const {
  auto found = children_.find(childName);
  return found == children_.end() ? nullptr : found->second;
}

NativeIslandPtr HeadlessMapPanel::createIsland(int worldId, int dungeonId, int modelId,
                                               bool isNew) {
  if (!places.empty() && !places.contains(worldId)) return nullptr;
  auto island = std::make_shared<HeadlessIsland>(worldId, dungeonId, modelId, isNew,
                                                 valueOr(positionOf, worldId, kScreenCentre),
                                                 screenOffset);
  // Takes the place of an island already kept for this world. Whoever still holds the old one
  // keeps a live object, but scrollBy no longer moves it.
  islands[worldId] = island;
  return island;
}

int HeadlessMapPanel::getWorldModelId(int worldId) { return valueOr(modelOf, worldId, 0); }

NativeIslandPtr HeadlessMapPanel::getIsland(int worldId) { return island(worldId); }

NativeIslandPtr HeadlessMapPanel::getIslandByDungeonId(int dungeonId) {
  // The walk goes by ascending world id, so of several islands with one dungeon the lowest world
  // id wins.
  for (const auto& [world, island] : islands) {
    if (island->dungeonId == dungeonId) return island;
  }
  return nullptr;
}

int HeadlessMapPanel::getIslandType(int worldId) {
  auto found = island(worldId);
  return found ? found->kind : eIslandType_None;
}

int HeadlessMapPanel::getIslandAreaId(int worldId) { return valueOr(areaOf, worldId, 0); }

std::shared_ptr<HeadlessIsland> HeadlessMapPanel::island(int worldId) const {
  auto found = islands.find(worldId);
  return found == islands.end() ? nullptr : found->second;
}

void HeadlessMapPanel::unlockAreaByLevel(int level) {
  // Only adds areas: with needs of 5 and 10, level 7 uncovers the first, and a later call with
  // level 3 covers nothing again.
  for (const auto& [area, need] : areaNeedLevel) {
    if (need <= level) unlockedAreas.insert(area);
  }
}

bool HeadlessMapPanel::isIslandUnlocked(int worldId) {
  const int area = getIslandAreaId(worldId);
  return area == 0 || unlockedAreas.contains(area);
}

int HeadlessMapPanel::getIslandChapterId(int worldId) { return valueOr(chapterOf, worldId, 0); }

int HeadlessMapPanel::getAreaUnlockNeedLevel(int areaId) {
  return valueOr(areaNeedLevel, areaId, 0);
}

void HeadlessMapPanel::scrollBy(Point by) {
  // The panel's offset serves islands created later; those that exist hold their own copy, moved
  // below.
  screenOffset = {screenOffset.x + by.x, screenOffset.y + by.y};
  for (const auto& [world, island] : islands) {
    island->screenOffset = {island->screenOffset.x + by.x, island->screenOffset.y + by.y};
  }
}
