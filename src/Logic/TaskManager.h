#pragma once

#include "src/Runtime/ModuleTable.h"

// Daily and main tasks. Until they are built this is a seam that keeps whether the daily tasks
// were reset at this login and counts the resets of its task data.
class TaskManager final : public Module {
 public:
  void setRefreshedDailyTask(bool refreshed) { refreshedDailyTask = refreshed; }
  void InitTaskData() { ++taskDataResets; }

  bool refreshedDailyTask = false;
  int taskDataResets = 0;
};

TaskManager& TaskManager_getModule();
