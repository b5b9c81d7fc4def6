#include "src/Logic/BuildSpeedUpHelpManager.h"

#include "host/HostConstants.h"
#include "host/NetWorker.h"

CLIENT_MODULE(BuildSpeedUpHelpManager, "src/Logic/BuildSpeedUpHelpManager");

BuildSpeedUpHelpManager& BuildSpeedUpHelpManager_getModule() {
  return ModuleTable::instance().access<BuildSpeedUpHelpManager>(
      "src/Logic/BuildSpeedUpHelpManager");
}

bool BuildSpeedUpHelpManager::initialise() {
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_GUILD_BUILD_AID_UPDATE, _MSG_RESP_GUILD_BUILD_SPEEDUP_APPLY,
                 _MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST}) {
    net.RegisterMsgHandler(id, "BuildSpeedUpHelpManager_NetCallback");
  }
  return true;
}
