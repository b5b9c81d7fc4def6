#include "src/UI/ChangePlayerIcon/ChangeIconPanel.h"

CLIENT_MODULE(ChangeIconPanel, "src/UI/ChangePlayerIcon/ChangeIconPanel");

ChangeIconPanel& ChangeIconPanel_getModule() {
  return ModuleTable::instance().access<ChangeIconPanel>("src/UI/ChangePlayerIcon/ChangeIconPanel");
}
