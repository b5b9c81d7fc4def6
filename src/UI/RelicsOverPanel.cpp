#include "src/UI/RelicsOverPanel.h"

CLIENT_MODULE(RelicsOverPanel, "src/UI/RelicsOverPanel");

RelicsOverPanel& RelicsOverPanel_getModule() {
  return ModuleTable::instance().access<RelicsOverPanel>("src/UI/RelicsOverPanel");
}
