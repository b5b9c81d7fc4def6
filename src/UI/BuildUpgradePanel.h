#pragma once

#include "src/Runtime/ModuleTable.h"

// The building upgrade screen. Until it is built this is a seam offering the upgrade requests
// its buttons send through the host's city.
class BuildUpgradePanel final : public Module {
 public:
  // With every builder at work, first asks for the paid finish of the upgrade that ends first,
  // so that a builder is free for this one; then asks for this building's upgrade.
  void requestUpgrade(int buildingId) const;
  // The instant, paid upgrade.
  void requestUpgradeIMM(int buildingId) const;
  // The paid finish of the building's running upgrade.
  void requestUpgradeSpeedUp(int buildingId) const;

  // The building whose upgrade an answer reported complete, for the city to celebrate; 0 none.
  int getCompleteBuildingId() const { return completeBuildingId_; }
  void setCompleteBuildingId(int buildingId) { completeBuildingId_ = buildingId; }

 private:
  int completeBuildingId_ = 0;
};

BuildUpgradePanel& BuildUpgradePanel_getModule();
