#include "src/UI/DungenNestPanel.h"

CLIENT_MODULE(DungenNestPanel, "src/UI/DungenNestPanel");

DungenNestPanel& DungenNestPanel_getModule() {
  return ModuleTable::instance().access<DungenNestPanel>("src/UI/DungenNestPanel");
}
