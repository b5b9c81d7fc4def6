#include "src/UI/SoldierInfoPanel.h"

#include "host/Texts.h"

CLIENT_MODULE(SoldierInfoPanel, "src/UI/SoldierInfoPanel");

namespace {
constexpr int kNoInstantUpgradeText = 30225;
}

SoldierInfoPanel& SoldierInfoPanel_getModule() {
  return ModuleTable::instance().access<SoldierInfoPanel>("src/UI/SoldierInfoPanel");
}

void SoldierInfoPanel::requestUpgradeIMM() const {
  WindTextPanel::instance().pushString(kNoInstantUpgradeText);
}
