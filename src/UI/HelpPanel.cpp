#include "src/UI/HelpPanel.h"

CLIENT_MODULE(HelpPanel, "src/UI/HelpPanel");

HelpPanel& HelpPanel_getModule() {
  return ModuleTable::instance().access<HelpPanel>("src/UI/HelpPanel");
}
