#pragma once

#include "src/Runtime/ModuleTable.h"

// The soldier step of the older pre-battle line-up. Until it is built this is a seam: it never
// asks to confirm going on (no soldier is left to send), and it keeps whether it was asked to be
// shown.
class BattleChoseSoldiersPanel final : public Module {
 public:
  bool canContinue() const { return continuable; }
  void show(bool visible) { shown = visible; }

  bool continuable = false;
  bool shown = false;
};

BattleChoseSoldiersPanel& BattleChoseSoldiersPanel_getModule();
