#include "src/UI/StoreGoodsInfoPanel.h"

CLIENT_MODULE(StoreGoodsInfoPanel, "src/UI/StoreGoodsInfoPanel");

StoreGoodsInfoPanel& StoreGoodsInfoPanel_getModule() {
  return ModuleTable::instance().access<StoreGoodsInfoPanel>("src/UI/StoreGoodsInfoPanel");
}
