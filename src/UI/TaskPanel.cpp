#include "src/UI/TaskPanel.h"

CLIENT_MODULE(TaskPanel, "src/UI/TaskPanel");

TaskPanel& TaskPanel_getModule() { return ModuleTable::instance().access<TaskPanel>("src/UI/TaskPanel"); }
