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

std::optional<Msg_Guild_Req_Build_Aid> BuildSpeedUpHelpManager::getBuildSpeedUpHelpInfo(int64_t userId) const {
  auto found = helpInfos.find(userId);
  if (found == helpInfos.end()) return std::nullopt;
  return found->second;
}

void BuildSpeedUpHelpManager::requestBuildSpeedUpAssist(int64_t userId, int buildingId) const {
  msg::write_buffer(Msg_Request_GuildBuildSpeedUpAssist{.DestUserID = userId,
                                                        .BuildBaseID = static_cast<uint16_t>(buildingId)});
}
