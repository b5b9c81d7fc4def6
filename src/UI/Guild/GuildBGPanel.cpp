#include "src/UI/Guild/GuildBGPanel.h"

CLIENT_MODULE(GuildBGPanel, "src/UI/Guild/GuildBGPanel");

GuildBGPanel& GuildBGPanel_getModule() {
  return ModuleTable::instance().access<GuildBGPanel>("src/UI/Guild/GuildBGPanel");
}
