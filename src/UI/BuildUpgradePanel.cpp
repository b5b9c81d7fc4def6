#include "src/UI/BuildUpgradePanel.h"

#include "host/BuildManager.h"

CLIENT_MODULE(BuildUpgradePanel, "src/UI/BuildUpgradePanel");

BuildUpgradePanel& BuildUpgradePanel_getModule() {
  return ModuleTable::instance().access<BuildUpgradePanel>("src/UI/BuildUpgradePanel");
}

void BuildUpgradePanel::requestUpgrade(int buildingId) const {
  BuildManager& city = BuildManager::instance();
  const int first = city.getMinLeftTimeBuildingId();
  if (city.getUpgradingNums() >= city.getFarmers() && first != 0) requestUpgradeSpeedUp(first);
  city.requestUpgrade(buildingId);
}

void BuildUpgradePanel::requestUpgradeIMM(int buildingId) const {
  BuildManager::instance().requestUpgradeBuildingImm(buildingId);
}

void BuildUpgradePanel::requestUpgradeSpeedUp(int buildingId) const {
  BuildManager::instance().requestUpgradeSpeedUp(buildingId);
}
