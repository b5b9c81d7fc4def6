#include "src/UI/Guild/GuildManager.h"

CLIENT_MODULE(GuildManager, "src/UI/Guild/GuildManager");

GuildManager& GuildManager_getModule() {
  return ModuleTable::instance().access<GuildManager>("src/UI/Guild/GuildManager");
}
