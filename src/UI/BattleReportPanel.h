#pragma once

#include "src/Runtime/ModuleTable.h"

// The list of battle reports. Until it is built this is a seam that keeps whether it is shown.
class BattleReportPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  bool shown = false;
};

BattleReportPanel& BattleReportPanel_getModule();
