#include "src/UI/ArenaInfoPanel.h"

CLIENT_MODULE(ArenaInfoPanel, "src/UI/ArenaInfoPanel");

ArenaInfoPanel& ArenaInfoPanel_getModule() { return ModuleTable::instance().access<ArenaInfoPanel>("src/UI/ArenaInfoPanel"); }
