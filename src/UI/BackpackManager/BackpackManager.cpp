#include "src/UI/BackpackManager/BackpackManager.h"

CLIENT_MODULE(BackpackManager, "src/UI/BackpackManager/BackpackManager");

BackpackManager& BackpackManager_getModule() {
  return ModuleTable::instance().access<BackpackManager>("src/UI/BackpackManager/BackpackManager");
}
