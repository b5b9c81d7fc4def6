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

BuildUpgradePanel::Limit BuildUpgradePanel::isOtherBuildingLimited(const StaticRecord& levelRecord) {
  auto limits = levelRecord.getList("vecLimit");
  if (!limits) return {};
  BuildManager& city = BuildManager::instance();
  for (int i = 0; i < limits->getSize(); ++i) {
    StaticRecordPtr limit = limits->at(i);
    if (!limit) continue;
    const int type = static_cast<int>(limit->getInt("id"));
    const int level = static_cast<int>(limit->getInt("buildingLevel"));
    if (level > city.getMaxBuildingLevelByType(type)) return {false, type, level};
  }
  return {};
}
