#include "src/UI/BattleManager/BattleAIData.h"

CLIENT_MODULE(BattleAIData, "src/UI/BattleManager/BattleAIData");

BattleAIData& BattleAIData_getModule() {
  return ModuleTable::instance().access<BattleAIData>("src/UI/BattleManager/BattleAIData");
}
