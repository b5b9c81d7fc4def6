#include "src/UI/Guild/GuildManager.h"

#include "host/NativePlayer.h"

CLIENT_MODULE(GuildManager, "src/UI/Guild/GuildManager");

GuildManager& GuildManager_getModule() {
  return ModuleTable::instance().access<GuildManager>("src/UI/Guild/GuildManager");
}

void GuildManager::initGuildBaseInfo(const MSG_RESP_PLAYER_DATA_BASE& playerRecord) {
  guildBaseInfo = {playerRecord.GuildID, playerRecord.GuildName, playerRecord.GuildIcon};
  guildSelfId_ = playerRecord.GuildID;
  guildPost = NativePlayer::instance().getGuildPost();
}
