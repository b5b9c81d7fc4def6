#include "src/UI/Guild/GuildMainPanel.h"

CLIENT_MODULE(GuildMainPanel, GuildMainPanel::kPath);

GuildMainPanel& GuildMainPanel_getModule() {
  return ModuleTable::instance().access<GuildMainPanel>(GuildMainPanel::kPath);
}
