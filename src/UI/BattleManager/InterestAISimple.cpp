#include "src/UI/BattleManager/InterestAISimple.h"

CLIENT_MODULE(InterestAISimple, "src/UI/BattleManager/InterestAISimple");

InterestAISimple& InterestAISimple_getModule() {
  return ModuleTable::instance().access<InterestAISimple>("src/UI/BattleManager/InterestAISimple");
}
