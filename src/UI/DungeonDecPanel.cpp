#include "src/UI/DungeonDecPanel.h"

CLIENT_MODULE(DungeonDecPanel, "src/UI/DungeonDecPanel");

DungeonDecPanel& DungeonDecPanel_getModule() {
  return ModuleTable::instance().access<DungeonDecPanel>("src/UI/DungeonDecPanel");
}
