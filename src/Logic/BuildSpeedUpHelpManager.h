#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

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
  // Whether the player's own help request is listed already, and asking the guild for help
  // with a building's upgrade; the seam keeps the buildings asked for.
  bool isHelpApplySelf() const { return helpApplied; }
  void requestBuildSpeedUpApply(int buildingId) { helpAsked.push_back(buildingId); }
  bool helpApplied = false;
  std::vector<int> helpAsked;

  std::map<int64_t, Msg_Guild_Req_Build_Aid> helpInfos;  // by ReqUserID
};

BuildSpeedUpHelpManager& BuildSpeedUpHelpManager_getModule();
