#include "src/Msg/PveMessages.h"

#include <optional>
#include <string>

#include "host/Analytics.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Config.h"

namespace {

// A dungeon's mission is named by the dungeon's name text; a dungeon without a static record
// is not reported.
std::optional<std::string> missionName(int dungeonId) {
  const StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(dungeonId);
  if (!dungeon) return std::nullopt;
  return MapResumeManager::instance().getContent(static_cast<int>(dungeon->getInt("nameId")));
}

}  // namespace

void Msg_Request_Pve_Dungeon_Enter::afterSend() const {
  if (!config().isNeedAnalytics || WorldID != 0) return;
  if (auto name = missionName(DungeonID)) Analytics::instance().missionBegin(*name);
}

void Msg_Request_Pve_Dungeon_Leave::afterSend() const {
  if (!config().isNeedAnalytics || !(WorldID == 0 || Score > EnemySocre)) return;
  if (auto name = missionName(DungeonID)) Analytics::instance().missionCompleted(*name);
}
