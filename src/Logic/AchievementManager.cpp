#include "src/Logic/AchievementManager.h"

#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "src/Logic/TaskManager.h"

CLIENT_MODULE(AchievementManager, "src/Logic/AchievementManager");

AchievementManager& AchievementManager_getModule() {
  return ModuleTable::instance().access<AchievementManager>("src/Logic/AchievementManager");
}

void AchievementManager::InitAchievement() {
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_ACHIEVEMENT, "AchievementManager_NetCallback");
  net.RegisterMsgHandler(_MSG_RESP_ACHIEVEMENT_UPDATE, "AchievementManager_NetCallback");
  TaskManager_getModule().InitTaskData();
}
