#include "src/UI/Chest/ChestManager.h"

#include <algorithm>
#include <string>

#include "host/HostConstants.h"
#include "host/PlatformImpl.h"
#include "host/Texts.h"

CLIENT_MODULE(ChestManager, "src/UI/Chest/ChestManager");

namespace {

constexpr int kNotificationTitleText = 20;
constexpr int kCrownChestText = 22;
constexpr int kFreeChestText = 23;

void scheduleNotification(int bodyText, int64_t fireTime) {
  MapResumeManager& texts = MapResumeManager::instance();
  PlatformImpl::instance().registerPushNotification(texts.getContent(kNotificationTitleText),
                                                    texts.getContent(bodyText), 3, "", fireTime,
                                                    false);
}

}  // namespace

ChestManager& ChestManager_getModule() {
  return ModuleTable::instance().access<ChestManager>("src/UI/Chest/ChestManager");
}

void ChestManager::initChestData(const Msg_Resp_PlayerDataBase& playerData) {
  FreeTreasureUnlockTime = playerData.FreeTreasureUnlockTime;
  CrownTreasureCoolingTime = playerData.CrownTreasureCoolingTime;
  CrownTreasureScore = playerData.CrownTreasureScore;
  ObtainTaskTreasure = playerData.ObtainTaskTreasure;
  const auto& slots = playerData.ArenaTreasureDB;
  arenaTreasures.assign(slots.begin(),
                        slots.begin() + std::min<std::ptrdiff_t>(slots.size(), MAX_ARENA_TREASURE_NUM));
  scheduleNotification(kFreeChestText, FreeTreasureUnlockTime);
  scheduleNotification(kCrownChestText, CrownTreasureCoolingTime);
}
