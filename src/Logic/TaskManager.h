#pragma once

#include "src/Runtime/ModuleTable.h"

// Daily and main tasks. Until they are built this is a seam that keeps whether the daily tasks
// were reset at this login and counts the resets of its task data; it knows no daily tasks.
class TaskManager final : public Module {
 public:
  void setRefreshedDailyTask(bool refreshed) { refreshedDailyTask = refreshed; }
  void InitTaskData() { ++taskDataResets; }
  int getDailyTaskNums() const { return 0; }
  int getDailyTaskFinishedNums() const { return 0; }  // daily tasks whose reward was taken

  bool refreshedDailyTask = false;
  int taskDataResets = 0;
};

TaskManager& TaskManager_getModule();
