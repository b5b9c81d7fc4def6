#include "src/UI/PlayerOperationPanel.h"

CLIENT_MODULE(PlayerOperationPanel, "src/UI/PlayerOperationPanel");

PlayerOperationPanel& PlayerOperationPanel_getModule() {
  return ModuleTable::instance().access<PlayerOperationPanel>("src/UI/PlayerOperationPanel");
}
