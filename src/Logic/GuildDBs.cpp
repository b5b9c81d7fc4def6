#include "src/Logic/GuildDBs.h"

CLIENT_MODULE(GuildDBs, "src/Logic/GuildDBs");

GuildDBs& GuildDBs_getModule() {
  return ModuleTable::instance().access<GuildDBs>("src/Logic/GuildDBs");
}

void GuildDBs::saveGuildDB(const Msg_Guild_DB& record) {
  if (record.ID == 0) return;
  guilds_[record.ID] = record;
}

const Msg_Guild_DB* GuildDBs::getGuildDB(int64_t guildId) const {
  auto found = guilds_.find(guildId);
  return found == guilds_.end() ? nullptr : &found->second;
}
