#include "src/UI/TaskMainPanel.h"

#include "src/Logic/TaskManager.h"

CLIENT_MODULE(TaskMainPanel, "src/UI/TaskMainPanel");

TaskMainPanel& TaskMainPanel_getModule() {
  return ModuleTable::instance().access<TaskMainPanel>("src/UI/TaskMainPanel");
}

void TaskMainPanel::playCompleteEffect() { completeEffects.push_back(TaskManager_getModule().MainTaskDB.BaseID); }
