#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The main task screen. Until it is built this is a seam that keeps which task its claim
// animation was played for and how often it was redrawn.
class TaskMainPanel final : public Module {
 public:
  void playCompleteEffect();
  void refreshMainTaskInfo() { ++refreshes; }

  std::vector<int> completeEffects;  // the main task's id at each claim animation
  int refreshes = 0;
};

TaskMainPanel& TaskMainPanel_getModule();
