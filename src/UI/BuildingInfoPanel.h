#pragma once

#include "src/Runtime/ModuleTable.h"

// The building information dialog. Until it is built this is a seam that counts the redraws
// it was asked for.
class BuildingInfoPanel final : public Module {
 public:
  // Redraws the dialog from the host's city while it is open.
  void refreshPanel() { ++refreshes; }
  int refreshes = 0;
};

BuildingInfoPanel& BuildingInfoPanel_getModule();
