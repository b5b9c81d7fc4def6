/*
 * Names the module to the module table and fetches it from there.
 */
#include "src/UI/BattleChoseSoldiersPanel.h"

CLIENT_MODULE(BattleChoseSoldiersPanel, "src/UI/BattleChoseSoldiersPanel");

BattleChoseSoldiersPanel& BattleChoseSoldiersPanel_getModule() {
  return ModuleTable::instance().access<BattleChoseSoldiersPanel>("src/UI/BattleChoseSoldiersPanel");
}
