#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The city screen. Until it is built this is a seam holding the building whose action menu is
// open, the building whose buttons it was last asked to draw and the building whose upgrade
// information it was last asked to open.
class MainPanel final : public Module {
 public:
  // Closes the action menu and, for a building id other than 0, draws that building's buttons.
  void showButtons(int buildingId) { buttonsDrawnFor_ = buildingId; }
  const std::optional<int>& buttonsDrawnFor() const { return buttonsDrawnFor_; }
  // Opens the upgrade information of the building (a BuildingType).
  void showBuildingUpgradeInfo(int buildingId) { upgradeInfoShownFor_ = buildingId; }
  const std::optional<int>& upgradeInfoShownFor() const { return upgradeInfoShownFor_; }

  int currentBuildingId = 0;  // the building whose action menu is open, 0 when none

 private:
  std::optional<int> buttonsDrawnFor_;
  std::optional<int> upgradeInfoShownFor_;
};

MainPanel& MainPanel_getModule();
