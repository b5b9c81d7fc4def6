#include "src/UI/DungenPvePanel.h"

CLIENT_MODULE(DungenPvePanel, "src/UI/DungenPvePanel");

DungenPvePanel& DungenPvePanel_getModule() {
  return ModuleTable::instance().access<DungenPvePanel>("src/UI/DungenPvePanel");
}
