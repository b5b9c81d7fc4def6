#include "src/ModelManager/HeroManager.h"

CLIENT_MODULE(HeroManager, "src/ModelManager/HeroManager");

HeroManager& HeroManager_getModule() {
  return ModuleTable::instance().access<HeroManager>("src/ModelManager/HeroManager");
}
