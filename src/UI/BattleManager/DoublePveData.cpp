#include "src/UI/BattleManager/DoublePveData.h"

CLIENT_MODULE(DoublePveData, "src/UI/BattleManager/DoublePveData");

DoublePveData& DoublePveData_getModule() {
  return ModuleTable::instance().access<DoublePveData>("src/UI/BattleManager/DoublePveData");
}
