#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The city screen. Until it is built this is a seam holding the building whose action menu is
// open, the building whose buttons it was last asked to draw, whether it is shown and the
// building whose upgrade information was asked for last.
class MainPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  // Closes the action menu and, for a building id other than 0, draws that building's buttons.
  void showButtons(int buildingId) { buttonsDrawnFor_ = buildingId; }
  // Opens the upgrade information of a building; the seam keeps the building.
  void showBuildingUpgradeInfo(int buildingId) { upgradeInfoShownFor = buildingId; }
  const std::optional<int>& buttonsDrawnFor() const { return buttonsDrawnFor_; }

  int currentBuildingId = 0;  // the building whose action menu is open, 0 when none
  bool shown = false;
  std::optional<int> upgradeInfoShownFor;  // the building whose upgrade information was asked for

 private:
  std::optional<int> buttonsDrawnFor_;
};

MainPanel& MainPanel_getModule();
