#include "src/UI/Guild/GuildMenbersInfo.h"

CLIENT_MODULE(GuildMenbersInfo, "src/UI/Guild/GuildMenbersInfo");

GuildMenbersInfo& GuildMenbersInfo_getModule() {
  return ModuleTable::instance().access<GuildMenbersInfo>("src/UI/Guild/GuildMenbersInfo");
}
