#pragma once

#include <memory>
#include <string>

#include "host/HostConstants.h"
#include "host/HostSingleton.h"
#include "host/Panels.h"

// One island of the host's world map.
class NativeIsland {
 public:
  virtual ~NativeIsland() = default;
  virtual int getWorldId() const = 0;    // the place it stands on
  virtual int getDungeonId() const = 0;  // the chapter id on a chapter island
  virtual void setIslandType(int kind) = 0;
  virtual int getIslandType() const = 0;
  virtual void setIslandName(const std::string& text) = 0;
  virtual void setUserName(const std::string& text) = 0;
  virtual void setTime(const std::string& text) = 0;  // the countdown label
  virtual void setIslandNew(bool isNew) = 0;          // the "new" mark
  virtual void setChildVisible(const std::string& childName, bool visible) = 0;
  // A label of the island ("level", "islandName", ...); an empty handle when it has none.
  virtual WidgetRef getChildNode(const std::string& childName) = 0;
  // What a resource island yields per minute, and its resource kind (an ItemType).
  virtual double getOutput() const = 0;
  virtual int getOutputType() const = 0;
  // Where the island stands in the map's scrolled content.
  virtual Point getPosition() const = 0;
  // A point of the map's scrolled content on the screen (converPosFromNodeToScreen of the
  // engine's tools for a point beside this island).
  virtual Point converPosFromNodeToScreen(Point inMap) const = 0;
  // The island's drawn size before its scale, and its scale.
  virtual Size getIslandSize() const = 0;
  virtual float getScale() const = 0;
};

using NativeIslandPtr = std::shared_ptr<NativeIsland>;

// The host's world map: the islands by world id, the cloud areas and the selected island.
class NativeMapPanel : public HostSingleton<NativeMapPanel> {
 public:
  virtual ~NativeMapPanel() = default;
  // Places an island showing that dungeon (or chapter) at the world's place; isNew gives it the
  // "new" mark. None when the map has no place of that world.
  virtual NativeIslandPtr createIsland(int worldId, int dungeonId, int modelId = 0,
                                       bool isNew = false) = 0;
  virtual int getWorldModelId(int worldId) = 0;
  virtual NativeIslandPtr getIsland(int worldId) = 0;
  virtual NativeIslandPtr getIslandByDungeonId(int dungeonId) = 0;
  virtual int getIslandType(int worldId) = 0;  // eIslandType_None without an island
  virtual void removeIsland(int worldId) = 0;
  virtual void deleteIslandData(int worldId) = 0;
  virtual void unlockArea(int areaId) = 0;
  virtual bool isChapterVisible(int chapterId) = 0;
  virtual int getIslandAreaId(int worldId) = 0;
  virtual void closeSelIsland() = 0;
  // Uncovers every cloud area that this main city level opens.
  virtual void unlockAreaByLevel(int level) = 0;
  // Whether the island lies in an uncovered area.
  virtual bool isIslandUnlocked(int worldId) = 0;
  virtual int getIslandChapterId(int worldId) = 0;
  // The main city level that uncovers the area.
  virtual int getAreaUnlockNeedLevel(int areaId) = 0;
  // View: scrolls to the chapter's island, marks the current chapter, zooms by a delta.
  virtual void moveToChapterIsland(int chapterId) = 0;
  virtual void showCurChapterMark(int chapterId) = 0;
  virtual void zoomScaleToMap(float delta) = 0;
};
