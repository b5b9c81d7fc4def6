#include "src/Logic/TaskManager.h"

CLIENT_MODULE(TaskManager, "src/Logic/TaskManager");

TaskManager& TaskManager_getModule() {
  return ModuleTable::instance().access<TaskManager>("src/Logic/TaskManager");
}
