#include "src/UI/MainHomePanel.h"

CLIENT_MODULE(MainHomePanel, "src/UI/MainHomePanel");

MainHomePanel& MainHomePanel_getModule() {
  return ModuleTable::instance().access<MainHomePanel>("src/UI/MainHomePanel");
}
