#include "src/UI/GiftBagPanel.h"

CLIENT_MODULE(GiftBagPanel, "src/UI/GiftBagPanel");

GiftBagPanel& GiftBagPanel_getModule() {
  return ModuleTable::instance().access<GiftBagPanel>("src/UI/GiftBagPanel");
}
