#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/HostRecords.h"
#include "src/Msg/PveMessages.h"
#include "src/Runtime/ModuleTable.h"

// The player's dungeons: scores, islands of the world map, daily dungeons done, unlocked clouds.
// Until the world map is built this is a seam that keeps what the login hands over; the map's
// islands and cloud areas are drawn when the map itself is.
class DungeonDataManager final : public Module {
 public:
  // The unlocked cloud areas.
  void setCloudInfo(std::vector<uint16_t> clouds) { unlockedClouds_ = std::move(clouds); }
  // Appends to the daily dungeons done today.
  void setDoneDailyDungeonDBs(const std::vector<uint16_t>& ids);
  bool isDungeonDone(int id) const;
  // Dungeon id to score.
  void setDungeonScore(std::map<uint16_t, uint8_t> scores) { dungeonScores_ = std::move(scores); }
  // 0 for a dungeon without a score.
  int getDungeonScore(int id) const;
  // Adds the small PvE islands and the activity islands; the scores come by setDungeonScore.
  void setPVEDungeonInfo(const MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW& info);
  void setPVPDungeonInfo(std::vector<MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon> dungeons) {
    pvpDungeons_ = std::move(dungeons);
  }
  // Adds resource islands.
  void setResourceDungeonInfo(const std::vector<MSG_RES_DUNGEON_DB>& dungeons);
  // The resource island of that world; none when the world has none.
  const MSG_RES_DUNGEON_DB* getResourceDungeonInfo(int worldId) const;

  // After a battle. The island labels on the map come with the map.
  // Keeps the higher of the known and the new score.
  void modifyDungeonScore(int dungeonId, int score);
  void insertDoneDailyDungeonDBs(int dungeonId);
  void removeSmallPVEDungeonInfo(int worldId);
  void removeActiveDungeonInfo(int worldId);
  // The resource island becomes the player's own mine, from the server time on.
  void setResourceDungeonMine(int worldId);

  const std::vector<uint16_t>& unlockedClouds() const { return unlockedClouds_; }
  const std::vector<uint16_t>& doneDailyDungeons() const { return doneDailyDungeons_; }
  const std::map<uint16_t, uint8_t>& dungeonScores() const { return dungeonScores_; }
  const std::vector<MSG_SMALL_PVE_DUNGEON_DB>& smallPveDungeons() const {
    return smallPveDungeons_;
  }
  const std::vector<MSG_ACTIVE_DUNGEON_DB>& activityDungeons() const { return activityDungeons_; }
  const std::vector<MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon>& pvpDungeons() const {
    return pvpDungeons_;
  }
  const std::vector<MSG_RES_DUNGEON_DB>& resourceDungeons() const { return resourceDungeons_; }

 private:
  std::vector<uint16_t> unlockedClouds_;
  std::vector<uint16_t> doneDailyDungeons_;
  std::map<uint16_t, uint8_t> dungeonScores_;
  std::vector<MSG_SMALL_PVE_DUNGEON_DB> smallPveDungeons_;
  std::vector<MSG_ACTIVE_DUNGEON_DB> activityDungeons_;
  std::vector<MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon> pvpDungeons_;
  std::vector<MSG_RES_DUNGEON_DB> resourceDungeons_;
};

DungeonDataManager& DungeonDataManager_getModule();
