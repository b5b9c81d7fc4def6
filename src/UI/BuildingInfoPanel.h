#pragma once

#include "src/Runtime/ModuleTable.h"

// The building information dialog. Until it is built this is a seam that keeps the building it
// was opened for and counts the redraws it was asked for.
class BuildingInfoPanel final : public Module {
 public:
  void setBuildingId(int id) { buildingId = id; }
  void show(bool on) { shown = on; }
  int buildingId = 0;
  bool shown = false;
  // Redraws the dialog from the host's city while it is open.
  void refreshPanel() { ++refreshes; }
  int refreshes = 0;
};

BuildingInfoPanel& BuildingInfoPanel_getModule();
