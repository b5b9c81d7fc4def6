#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The ladder panel of an activity island. Until it is built this is a seam that keeps the
// worlds it was asked to open; without a world id it opens its last one again.
class DungenNestPanel final : public Module {
 public:
  void openByWorldId(int worldId = 0) {
    if (worldId != 0) lastWorld = worldId;
    openedWorlds.push_back(lastWorld);
  }

  int lastWorld = 0;
  std::vector<int> openedWorlds;
};

DungenNestPanel& DungenNestPanel_getModule();
