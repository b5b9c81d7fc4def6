#pragma once

#include "src/Runtime/ModuleTable.h"

// The player's portrait. Until it is built this is a seam holding the portrait index, 1 (the
// first portrait) until the portrait model sets it.
class ChangeIconManager final : public Module {
 public:
  int getIconIndex() const { return iconIndex; }
  void setIconIndex(int index) { iconIndex = index; }

  int iconIndex = 1;
};

ChangeIconManager& ChangeIconManager_getModule();
