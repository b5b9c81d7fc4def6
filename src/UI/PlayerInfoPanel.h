#pragma once

#include <cstdint>
#include <string>

#include "src/Runtime/ModuleTable.h"

// The player profile screen. Until it is built this is a seam that keeps the player name it
// was last given to show and the player whose profile was last asked for.
class PlayerInfoPanel final : public Module {
 public:
  void refreshName(const std::string& name) { shownName = name; }
  // Opens the profile of another player.
  void respCallFunc(int64_t userId) { shownUserId = userId; }

  std::string shownName;
  int64_t shownUserId = 0;
};

PlayerInfoPanel& PlayerInfoPanel_getModule();
