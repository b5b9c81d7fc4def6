#include "src/UI/Vitality/VitalityManager.h"

CLIENT_MODULE(VitalityManager, "src/UI/Vitality/VitalityManager");

VitalityManager& VitalityManager_getModule() {
  return ModuleTable::instance().access<VitalityManager>("src/UI/Vitality/VitalityManager");
}
