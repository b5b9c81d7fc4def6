#include "src/UI/DungeonDataManager.h"

#include <algorithm>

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
