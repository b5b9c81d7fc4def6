/*
 * Fills in three constants the host may have left undefined, then loads the registered modules in
 * index order. The constants come first so that the modules loaded afterwards can rely on them.
 */
#include "src/Init.h"

#include <string>

#include "host/Globals.h"
#include "src/Runtime/ModuleTable.h"

namespace {

void defaultUnlessHostDefines(const char* name, int value) {
  // A value the host has already set wins over the default.
  if (!globals().has(name)) globals().setValue(name, value);
}

class InitModule final : public Module {
 public:
  void defineGlobals() override { runModuleIndex(); }
};
CLIENT_MODULE(InitModule, "src/Init");

}  // namespace

void runModuleIndex() {
  defaultUnlessHostDefines("_MSG_REQUEST_PLAYER_SKIP_GUIDE", 10151);
  defaultUnlessHostDefines("_MSG_RESP_PLAYER_SKIP_GUIDE", 10152);
  defaultUnlessHostDefines("E_NoticeType_ArenaLvl", 10);
  ModuleTable& modules = ModuleTable::instance();
  for (std::string_view path : kModuleIndex) {
    const std::string key(path);
    if (ModuleTable::isRegistered(key)) modules.load(key);
  }
}
