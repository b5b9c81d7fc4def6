#include "src/UI/BattleManager/SpecialTimeSendCard.h"

CLIENT_MODULE(SpecialTimeSendCard, "src/UI/BattleManager/SpecialTimeSendCard");

SpecialTimeSendCard& SpecialTimeSendCard_getModule() {
  return ModuleTable::instance().access<SpecialTimeSendCard>("src/UI/BattleManager/SpecialTimeSendCard");
}
