#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "src/Msg/CardMessages.h"
#include "src/Runtime/ModuleTable.h"

// Guild help with building upgrades. Until it is built this is a seam: its first access binds
// the help answers to BuildSpeedUpHelpManager_NetCallback, which comes with it; it holds the
// members' open requests it is given and sends the player's help.
class BuildSpeedUpHelpManager final : public Module {
 public:
  bool initialise() override;
  // The open help request of a guild member, or none.
  std::optional<Msg_Guild_Req_Build_Aid> getBuildSpeedUpHelpInfo(int64_t userId) const;
  void requestBuildSpeedUpAssist(int64_t userId, int buildingId) const;

  std::map<int64_t, Msg_Guild_Req_Build_Aid> helpInfos;  // by ReqUserID
};

BuildSpeedUpHelpManager& BuildSpeedUpHelpManager_getModule();
