#include "src/UI/SettlementPanel.h"

CLIENT_MODULE(SettlementPanel, "src/UI/SettlementPanel");

SettlementPanel& SettlementPanel_getModule() {
  return ModuleTable::instance().access<SettlementPanel>("src/UI/SettlementPanel");
}
