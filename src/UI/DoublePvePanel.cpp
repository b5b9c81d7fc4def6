#include "src/UI/DoublePvePanel.h"

CLIENT_MODULE(DoublePvePanel, "src/UI/DoublePvePanel");

DoublePvePanel& DoublePvePanel_getModule() {
  return ModuleTable::instance().access<DoublePvePanel>("src/UI/DoublePvePanel");
}
