#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/NativeMapPanel.h"
#include "host/headless/HeadlessPanels.h"

// One island of the headless world map: what the client set on it, for tests to read back. Its
// labels and frames are plain widgets that the island owns.
class HeadlessIsland final : public NativeIsland {
 public:
  // The island's children the client names.
  static constexpr const char* kChildren[] = {"level", "islandName", "frame",   "frame_1",
                                              "portrait", "portrait1", "mycity"};

  HeadlessIsland(int worldId, int dungeonId, int modelId, bool isNew, Point position,
                 Point screenOffset);

  int getWorldId() const override { return worldId; }
  int getDungeonId() const override { return dungeonId; }
  void setIslandType(int k) override { kind = k; }
  int getIslandType() const override { return kind; }
  void setIslandName(const std::string& text) override { islandName = text; }
  void setUserName(const std::string& text) override { userName = text; }
  void setTime(const std::string& text) override { time = text; }
  void setIslandNew(bool fresh) override { isNew = fresh; }
  void setChildVisible(const std::string& childName, bool visible) override;
  WidgetRef getChildNode(const std::string& childName) override;
  double getOutput() const override { return output; }
  int getOutputType() const override { return outputType; }
  Point getPosition() const override { return position; }
  Point converPosFromNodeToScreen(Point inMap) const override {
    return {inMap.x + screenOffset.x, inMap.y + screenOffset.y};
  }

  Size getIslandSize() const override { return size; }
  float getScale() const override { return scale; }

  // The child's widget, or nullptr for a name the island lacks.
  std::shared_ptr<HeadlessWidget> child(const std::string& childName) const;

  int worldId{};
  int dungeonId{};
  int modelId{};
  bool isNew{};
  int kind = eIslandType_None;
  std::string islandName;
  std::string userName;
  std::string time;
  double output{};
  int outputType{};
  Point position{};
  Point screenOffset{};  // the map's scroll: screen = map point + offset
  Size size{120, 100};
  float scale = 1;

 private:
  std::map<std::string, std::shared_ptr<HeadlessWidget>> children_;
};

// The headless world map. Every world has a place unless a test restricts them to `places`;
// islands stand at `positionOf` (the screen centre by default) and the map is not scrolled
// unless `screenOffset` says so.
class HeadlessMapPanel final : public NativeMapPanel {
 public:
  NativeIslandPtr createIsland(int worldId, int dungeonId, int modelId, bool isNew) override;
  int getWorldModelId(int worldId) override;
  NativeIslandPtr getIsland(int worldId) override;
  NativeIslandPtr getIslandByDungeonId(int dungeonId) override;
  int getIslandType(int worldId) override;
  void removeIsland(int worldId) override { islands.erase(worldId); }
  void deleteIslandData(int worldId) override { islands.erase(worldId); }
  void unlockArea(int areaId) override { unlockedAreas.insert(areaId); }
  bool isChapterVisible(int chapterId) override { return !hiddenChapters.contains(chapterId); }
  int getIslandAreaId(int worldId) override;
  void closeSelIsland() override { ++selectionClears; }
  // Areas whose need level (areaNeedLevel, 0 when unknown) is at most the level are uncovered.
  void unlockAreaByLevel(int level) override;
  // An island uncovers with its area; an island of no area is uncovered.
  bool isIslandUnlocked(int worldId) override;
  int getIslandChapterId(int worldId) override;
  int getAreaUnlockNeedLevel(int areaId) override;
  void moveToChapterIsland(int chapterId) override { scrolledToChapter = chapterId; }
  void showCurChapterMark(int chapterId) override { markedChapter = chapterId; }
  void zoomScaleToMap(float delta) override { zoom += delta; }

  // The island of that world as the headless map keeps it, or nullptr.
  std::shared_ptr<HeadlessIsland> island(int worldId) const;
  // The map is built inside the panel whose createMap asked for it, and drawn there; before
  // that it is drawn nowhere and takes no touch.
  void buildIn(const std::shared_ptr<HeadlessPanel>& panel) { panel_ = panel; }
  std::shared_ptr<HeadlessPanel> builtIn() const { return panel_.lock(); }
  // The player's drag scrolls the map and its islands by `by` on the screen.
  void scrollBy(Point by);

  std::map<int, std::shared_ptr<HeadlessIsland>> islands;
  std::set<int> places;  // empty: every world has a place
  std::map<int, int> modelOf;
  std::map<int, int> areaOf;
  std::map<int, Point> positionOf;
  Point screenOffset{};
  std::set<int> unlockedAreas;
  std::set<int> hiddenChapters;
  std::map<int, int> chapterOf;      // world id -> chapter id
  std::map<int, int> areaNeedLevel;  // area id -> main city level
  int selectionClears = 0;
  int scrolledToChapter = 0;
  int markedChapter = 0;
  float zoom = 1;

 private:
  std::weak_ptr<HeadlessPanel> panel_;
};
