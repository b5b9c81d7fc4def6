#include "src/UI/DungeonDataManager.h"

#include <algorithm>

#include "host/NativePlayer.h"

CLIENT_MODULE(DungeonDataManager, "src/UI/DungeonDataManager");

DungeonDataManager& DungeonDataManager_getModule() {
  return ModuleTable::instance().access<DungeonDataManager>("src/UI/DungeonDataManager");
}

void DungeonDataManager::setDoneDailyDungeonDBs(const std::vector<uint16_t>& ids) {
  doneDailyDungeons_.insert(doneDailyDungeons_.end(), ids.begin(), ids.end());
}

bool DungeonDataManager::isDungeonDone(int id) const {
  return std::find(doneDailyDungeons_.begin(), doneDailyDungeons_.end(), id) !=
         doneDailyDungeons_.end();
}

int DungeonDataManager::getDungeonScore(int id) const {
  if (id < 0 || id > UINT16_MAX) return 0;
  auto found = dungeonScores_.find(static_cast<uint16_t>(id));
  return found == dungeonScores_.end() ? 0 : found->second;
}

void DungeonDataManager::setPVEDungeonInfo(const MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW& info) {
  smallPveDungeons_.insert(smallPveDungeons_.end(), info.SmallPveDungeonDBs.begin(),
                           info.SmallPveDungeonDBs.end());
  activityDungeons_.insert(activityDungeons_.end(), info.ActiveDungeonDBs.begin(),
                           info.ActiveDungeonDBs.end());
}

void DungeonDataManager::setResourceDungeonInfo(const std::vector<MSG_RES_DUNGEON_DB>& dungeons) {
  resourceDungeons_.insert(resourceDungeons_.end(), dungeons.begin(), dungeons.end());
}

const MSG_RES_DUNGEON_DB* DungeonDataManager::getResourceDungeonInfo(int worldId) const {
  for (const MSG_RES_DUNGEON_DB& island : resourceDungeons_) {
    if (island.WorldID == worldId) return &island;
  }
  return nullptr;
}

void DungeonDataManager::modifyDungeonScore(int dungeonId, int score) {
  if (dungeonId <= 0 || dungeonId > UINT16_MAX) return;
  const int kept = std::clamp(score, 0, static_cast<int>(UINT8_MAX));
  uint8_t& stored = dungeonScores_[static_cast<uint16_t>(dungeonId)];
  stored = static_cast<uint8_t>(std::max(static_cast<int>(stored), kept));
}

void DungeonDataManager::insertDoneDailyDungeonDBs(int dungeonId) {
  if (dungeonId <= 0 || dungeonId > UINT16_MAX || isDungeonDone(dungeonId)) return;
  doneDailyDungeons_.push_back(static_cast<uint16_t>(dungeonId));
}

void DungeonDataManager::removeSmallPVEDungeonInfo(int worldId) {
  std::erase_if(smallPveDungeons_, [worldId](const auto& d) { return d.WorldID == worldId; });
}

void DungeonDataManager::removeActiveDungeonInfo(int worldId) {
  std::erase_if(activityDungeons_, [worldId](const auto& d) { return d.WorldID == worldId; });
}

void DungeonDataManager::setResourceDungeonMine(int worldId) {
  for (MSG_RES_DUNGEON_DB& island : resourceDungeons_) {
    if (island.WorldID != worldId) continue;
    island.DungeonID = 0;
    island.StartTime = NativePlayer::instance().getServerTime();
  }
}
