#include "src/UI/AchievementPanel.h"

CLIENT_MODULE(AchievementPanel, "src/UI/AchievementPanel");

AchievementPanel& AchievementPanel_getModule() {
  return ModuleTable::instance().access<AchievementPanel>("src/UI/AchievementPanel");
}
