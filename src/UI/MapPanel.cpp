#include "src/UI/MapPanel.h"

CLIENT_MODULE(MapPanel, "src/UI/MapPanel");

MapPanel& MapPanel_getModule() { return ModuleTable::instance().access<MapPanel>("src/UI/MapPanel"); }
