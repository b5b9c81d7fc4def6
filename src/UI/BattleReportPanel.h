#pragma once

#include "src/Runtime/ModuleTable.h"

// The battle report list and replays. Until the reports are built this is a seam: it keeps
// whether the list is shown and counts the replays watched again.
class BattleReportPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  // Watches the last chosen report's replay again.
  void resetPlayReplay() { ++replaysAgain; }

  bool shown = false;
  int replaysAgain = 0;
};

BattleReportPanel& BattleReportPanel_getModule();
