#include "src/UI/BackpackManager/BackpackPanel.h"

CLIENT_MODULE(BackpackPanel, "src/UI/BackpackManager/BackpackPanel");

BackpackPanel& BackpackPanel_getModule() {
  return ModuleTable::instance().access<BackpackPanel>("src/UI/BackpackManager/BackpackPanel");
}
