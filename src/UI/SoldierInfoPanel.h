#pragma once

#include "src/Runtime/ModuleTable.h"

// The card information screen. Until it is built this is a seam: no card is shown, so an
// upgrade request is only counted; the instant upgrade is never offered.
class SoldierInfoPanel final : public Module {
 public:
  void requestUpgrade() { ++upgradeRequests; }
  // Tells the player that cards cannot be upgraded at once.
  void requestUpgradeIMM() const;

  int upgradeRequests = 0;
};

SoldierInfoPanel& SoldierInfoPanel_getModule();
