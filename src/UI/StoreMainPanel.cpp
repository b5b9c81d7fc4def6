#include "src/UI/StoreMainPanel.h"

CLIENT_MODULE(StoreMainPanel, "src/UI/StoreMainPanel");

StoreMainPanel& StoreMainPanel_getModule() {
  return ModuleTable::instance().access<StoreMainPanel>("src/UI/StoreMainPanel");
}
