#include "src/UI/Guild/GuildSearch.h"

CLIENT_MODULE(GuildSearch, "src/UI/Guild/GuildSearch");

GuildSearch& GuildSearch_getModule() {
  return ModuleTable::instance().access<GuildSearch>("src/UI/Guild/GuildSearch");
}
