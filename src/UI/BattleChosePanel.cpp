#include "src/UI/BattleChosePanel.h"

CLIENT_MODULE(BattleChosePanel, "src/UI/BattleChosePanel");

BattleChosePanel& BattleChosePanel_getModule() { return ModuleTable::instance().access<BattleChosePanel>("src/UI/BattleChosePanel"); }
