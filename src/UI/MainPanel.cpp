#include "src/UI/MainPanel.h"

CLIENT_MODULE(MainPanel, "src/UI/MainPanel");

MainPanel& MainPanel_getModule() {
  return ModuleTable::instance().access<MainPanel>("src/UI/MainPanel");
}
