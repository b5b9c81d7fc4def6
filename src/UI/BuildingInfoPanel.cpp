#include "src/UI/BuildingInfoPanel.h"

CLIENT_MODULE(BuildingInfoPanel, "src/UI/BuildingInfoPanel");

BuildingInfoPanel& BuildingInfoPanel_getModule() {
  return ModuleTable::instance().access<BuildingInfoPanel>("src/UI/BuildingInfoPanel");
}
