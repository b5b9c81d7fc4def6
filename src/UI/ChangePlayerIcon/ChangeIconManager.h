#pragma once

#include "src/Runtime/ModuleTable.h"

// The player's portrait. Until it is built this is a seam that keeps the portrait index.
class ChangeIconManager final : public Module {
 public:
  void setIconIndex(int index) { iconIndex = index; }

  int iconIndex = 0;
};

ChangeIconManager& ChangeIconManager_getModule();
