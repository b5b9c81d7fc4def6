#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The daily task screen. Until it is built this is a seam that keeps its mode, whether it is
// shown, how often its list was redrawn and the tasks its claim animations were played for.
class TaskPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  void refreshTaskList() { ++listRedraws; }
  // The stamp of a claimed task; it shows the screen.
  void drawTaskEffect(int taskId) {
    shown = true;
    stamped.push_back(taskId);
  }
  void playRecvEffect(int taskId) { received.push_back(taskId); }

  int curShowState = 1;  // E_TaskShowState_look
  bool shown = false;
  int listRedraws = 0;
  std::vector<int> stamped, received;
};

TaskPanel& TaskPanel_getModule();
