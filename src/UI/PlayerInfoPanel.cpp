#include "src/UI/PlayerInfoPanel.h"

CLIENT_MODULE(PlayerInfoPanel, "src/UI/PlayerInfoPanel");

PlayerInfoPanel& PlayerInfoPanel_getModule() {
  return ModuleTable::instance().access<PlayerInfoPanel>("src/UI/PlayerInfoPanel");
}
