#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "host/Message.h"
#include "src/Msg/CardMessages.h"
#include "src/Runtime/ModuleTable.h"

// Guild help with building upgrades: a member asks the guild to speed up one of the member's
// running upgrades, others assist from the guild chat. The module sends both requests, says
// whether the server took them, and keeps the guild's open requests (one per requesting
// member) as the server announces them; the guild chat draws its help cells from these.
class BuildSpeedUpHelpManager final : public Module {
 public:
  // Binds the update, apply and assist answers to BuildSpeedUpHelpManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // The open help request of a guild member, or none.
  std::optional<Msg_Guild_Req_Build_Aid> getBuildSpeedUpHelpInfo(int64_t userId) const;
  // One update from the server: Flag 1 stores (or replaces) the member's request and has the
  // chat add or redraw its entry, Flag 0 drops it and has the chat remove the entry, any other
  // Flag changes nothing.
  void refreshBuildSpeedUpHelpInfo(const Msg_Guild_Req_Build_Aid& record);
  // Whether the player's own request is open.
  bool isHelpApplySelf() const;

  void requestBuildSpeedUpApply(int buildingId) const;
  void requestBuildSpeedUpAssist(int64_t destUserId, int buildBaseId) const;

  // BuildSpeedUpHelpManager_NetCallback; other ids are ignored.
  void onMessage(int msgId, const Message& message);

  std::map<int64_t, Msg_Guild_Req_Build_Aid> BuildSpeedUpHelpData;  // by ReqUserID
};

BuildSpeedUpHelpManager& BuildSpeedUpHelpManager_getModule();
