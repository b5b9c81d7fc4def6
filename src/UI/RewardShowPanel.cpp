#include "src/UI/RewardShowPanel.h"

CLIENT_MODULE(RewardShowPanel, "src/UI/RewardShowPanel");

RewardShowPanel& RewardShowPanel_getModule() {
  return ModuleTable::instance().access<RewardShowPanel>("src/UI/RewardShowPanel");
}
