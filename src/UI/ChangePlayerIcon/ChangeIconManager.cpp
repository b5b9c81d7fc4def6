#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"

CLIENT_MODULE(ChangeIconManager, "src/UI/ChangePlayerIcon/ChangeIconManager");

ChangeIconManager& ChangeIconManager_getModule() {
  return ModuleTable::instance().access<ChangeIconManager>("src/UI/ChangePlayerIcon/ChangeIconManager");
}
