#pragma once

#include "src/Runtime/ModuleTable.h"

// The battle loading screen. Until the battle client is built this is a seam: `show(true)`
// stands for showing the screen and starting to load the battle of the host's set-up record.
class BattleLoadingPanel final : public Module {
 public:
  void show(bool visible);
  bool shown = false;
};

BattleLoadingPanel& BattleLoadingPanel_getModule();
