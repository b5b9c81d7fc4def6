#include "src/UI/BattlePanelTest.h"

CLIENT_MODULE(BattlePanelTest, "src/UI/BattlePanelTest");

BattlePanelTest& BattlePanelTest_getModule() {
  return ModuleTable::instance().access<BattlePanelTest>("src/UI/BattlePanelTest");
}
