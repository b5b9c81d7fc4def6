#include "src/UI/BattleLoadingPanel.h"

#include "host/GameHost.h"

CLIENT_MODULE(BattleLoadingPanel, "src/UI/BattleLoadingPanel");

BattleLoadingPanel& BattleLoadingPanel_getModule() {
  return ModuleTable::instance().access<BattleLoadingPanel>("src/UI/BattleLoadingPanel");
}

void BattleLoadingPanel::show(bool visible) {
  shown = visible;
  GameHost::instance().cclog(visible ? "battle loading screen" : "battle loading screen hidden");
}
