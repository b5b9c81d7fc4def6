#pragma once

#include <string>

#include "src/Runtime/ModuleTable.h"

// The player profile screen. Until it is built this is a seam that keeps the player name it
// was last given to show.
class PlayerInfoPanel final : public Module {
 public:
  void refreshName(const std::string& name) { shownName = name; }

  std::string shownName;
};

PlayerInfoPanel& PlayerInfoPanel_getModule();
