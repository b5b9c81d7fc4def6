#pragma once

#include "src/Runtime/ModuleTable.h"

// The arena level screen. Until it is built this is a seam that keeps the arena level it was
// last opened on.
class ArenaInfoPanel final : public Module {
 public:
  void showArenaLv(bool on, int arenaLevel) {
    shown = on;
    shownLevel = arenaLevel;
  }
  bool shown = false;
  int shownLevel = 0;
};

ArenaInfoPanel& ArenaInfoPanel_getModule();
