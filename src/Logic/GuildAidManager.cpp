#include "src/Logic/GuildAidManager.h"

#include "src/Msg/GuildMessages.h"

CLIENT_MODULE(GuildAidManager, "src/Logic/GuildAidManager");

GuildAidManager& GuildAidManager_getModule() {
  return ModuleTable::instance().access<GuildAidManager>("src/Logic/GuildAidManager");
}

void GuildAidManager::requestGuildAidInfo() {
  givingResetTime = 0;
  givingCoolDown = 0;
  msg::write_buffer(Msg_Request_GuildAidInfo{});
}
