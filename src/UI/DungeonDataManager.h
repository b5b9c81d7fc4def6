#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/HostRecords.h"
#include "host/Message.h"
#include "src/Msg/PveMessages.h"
#include "src/Runtime/ModuleTable.h"

using SmallPveDungeonDB = MSG_SMALL_PVE_DUNGEON_DB;
using ActiveDungeonDB = MSG_ACTIVE_DUNGEON_DB;
using ResDungeonDB = MSG_RES_DUNGEON_DB;
using PvpDungeonDB = MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon;

// The player's progress through the world map: dungeon scores, the islands the server placed
// (small PvE, activity, resource and PvP islands), the uncovered cloud areas and the daily
// dungeons done today. It puts its islands on the host's world map and labels them, and answers
// the unlock and progress questions of the map, the chapter panels, the city and the tutorial.
// Filled at the end of login loading, changed by the create-island replies (bound to
// DungeonDataManager_NetCallback on the first access), by battles and by resource pickups.
class DungeonDataManager final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // --- Login, in this order ---
  void setPVPDungeonInfo(std::vector<PvpDungeonDB> dungeons);
  void setPVEDungeonInfo(const MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW& info);
  void setResourceDungeonInfo(const std::vector<ResDungeonDB>& dungeons);
  // Appends to the daily dungeons done today (the login list keeps its empty places as 0).
  void setDoneDailyDungeonDBs(const std::vector<uint16_t>& ids);
  // Dungeon id to score; then every chapter island is labelled.
  void setDungeonScore(std::map<uint16_t, uint8_t> scores);
  void setCloudInfo(std::vector<uint16_t> clouds);

  // --- Changes during play ---
  // Keeps the higher score; the chapter island is relabelled either way.
  void modifyDungeonScore(int dungeonId, int score);
  void insertDoneDailyDungeonDBs(int dungeonId);
  void insertSmallPVEDungeonInfo(const SmallPveDungeonDB& record, bool isNew = false);
  // The place keeps an empty island.
  void removeSmallPVEDungeonInfo(int worldId);
  void insertActivityDungeonInfo(const ActiveDungeonDB& record, bool isNew = false);
  void setActivityDungeonInfo(int worldId, const ActiveDungeonDB& record);
  void removeActiveDungeonInfo(int worldId);
  void insertResourceDungeonInfo(const ResDungeonDB& record, bool isNew = false);
  void removeResourceDungeonInfo(int worldId);
  // A won resource island becomes the player's own mine, gathered now.
  void setResourceDungeonMine(int worldId);
  // After a pickup in the city: own mines restamped, nothing left waiting anywhere.
  void setResourceIslandOpTime(int64_t serverTime);
  void insertPVPDungeonInfo(const PvpDungeonDB& record);
  void insertPVEDungeonInfo() {}
  void insertCloudInfo(int areaId);

  // --- Queries ---
  struct LatestDungeon {
    int dungeonId{};
    int position{};  // 0-based in its list
  };
  struct Schedule {
    int current{};  // 1-based stage
    int count{};
    int allDone{};
  };
  int getDungeonScore(int dungeonId) const;
  bool isDungeonUnlocked(int dungeonId) const;
  bool isChapterClear(int chapterId) const;
  int getChapterType(int chapterId) const;  // a ChapterType
  int getDungeonType(int dungeonId) const;  // a ChapterType
  int getChapterIdByDungeonId(int dungeonId) const;
  int getPreDungeonId(int dungeonId) const;
  int getLatestChapterId() const;
  std::optional<LatestDungeon> getLatestDungeonId(int chapterId) const;
  // None when the chapter has no record or no normal dungeon; 0 when no hero is won by it.
  std::optional<int> getHeroAwardByChapterId(int chapterId) const;
  Schedule getDungeonShedule(int worldId) const;
  const ActiveDungeonDB* getActivityDungeonInfo(int worldId) const;
  // The stages of a ladder are its leading places with a dungeon: the first empty place ends it.
  static int activityStageCount(const ActiveDungeonDB& ladder);
  const SmallPveDungeonDB* getSmallPVEDungeonInfo(int worldId) const;
  const ResDungeonDB* getResourceDungeonInfo(int worldId) const;
  const std::vector<ActiveDungeonDB>& getAllActiveDungeonInfo() const { return activityDungeonDBs_; }
  int64_t getActivityBeginTime(int dungeonId) const;
  int64_t getActivityEndTime(int dungeonId) const;
  bool canResourceIslandGather() const;
  bool isDungeonDone(int dungeonId) const;

  // --- Island labels ---
  void setPVEIslandName(int chapterId);
  void refreshResIsland(int worldId);

  void netCallback(int msgId, const Message& message);

  const std::vector<uint16_t>& unlockedClouds() const { return cloudDBs_; }
  const std::vector<uint16_t>& doneDailyDungeons() const { return doneDailyDungeonDBs_; }
  const std::map<uint16_t, uint8_t>& dungeonScores() const { return dungeonScoreTable_; }
  const std::vector<SmallPveDungeonDB>& smallPveDungeons() const { return smallPveDungeonDBs_; }
  const std::vector<ActiveDungeonDB>& activityDungeons() const { return activityDungeonDBs_; }
  const std::vector<PvpDungeonDB>& pvpDungeons() const { return PVPDungeonDBs_; }
  const std::vector<ResDungeonDB>& resourceDungeons() const { return resourceDungeonDBs_; }

 private:
  std::map<uint16_t, uint8_t> dungeonScoreTable_;
  std::vector<SmallPveDungeonDB> smallPveDungeonDBs_;
  std::vector<ActiveDungeonDB> activityDungeonDBs_;
  std::vector<ResDungeonDB> resourceDungeonDBs_;
  std::vector<PvpDungeonDB> PVPDungeonDBs_;
  std::vector<uint16_t> cloudDBs_;
  std::vector<uint16_t> doneDailyDungeonDBs_;
};

DungeonDataManager& DungeonDataManager_getModule();
void DungeonDataManager_NetCallback(int msgId, const Message& message);
// Labels the chapter island as setPVEIslandName does.
void DungeonData_RefreshPVEIsland(int chapterId);
// Labels the resource island of the world from its record; the dungeon id is not read.
void DungeonData_RefreshResIsland(int worldId, int dungeonId);
