#pragma once

#include "src/Runtime/ModuleTable.h"

// The deck editor. Until it is built this is a seam that keeps the formation kind it was opened
// on and whether it was opened.
class BattleChosePanel final : public Module {
 public:
  void setFormationType(int type) { formationType = type; }
  void show(bool on) { shown = on; }
  int formationType = 0;
  bool shown = false;
};

BattleChosePanel& BattleChosePanel_getModule();
