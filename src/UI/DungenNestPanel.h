#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The ladder panel of an activity island. Until it is built this is a seam that keeps the
// worlds it was asked to open.
class DungenNestPanel final : public Module {
 public:
  void openByWorldId(int worldId) { openedWorlds.push_back(worldId); }

  std::vector<int> openedWorlds;
};

DungenNestPanel& DungenNestPanel_getModule();
