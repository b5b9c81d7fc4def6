#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The co-operative lobby of a two-player activity island. Until it is built this is a seam that
// keeps the worlds it was asked to open.
class DoublePvePanel final : public Module {
 public:
  void showById(int worldId) { openedWorlds.push_back(worldId); }

  std::vector<int> openedWorlds;
};

DoublePvePanel& DoublePvePanel_getModule();
