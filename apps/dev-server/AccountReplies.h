#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"
#include "src/Msg/LoginMessages.h"

// The player's account on the game server for the run: his name (a first one is free, a new one
// costs the renaming price in diamonds), his portrait (its request has no answer), and the
// platform accounts bound to game accounts: the check of one, and the binding of one to the game
// account that entered.
class AccountReplies {
 public:
  AccountReplies(const CannedData& data, SocialWorld& world, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

  // The game account the player entered with; a binding binds to it.
  void entered(const std::string& account) { account_ = account; }

 private:
  Replies rename(const Msg_Request_SetName& request);
  Replies portrait(const Msg_Request_SetPlayerPicTure& request);
  Replies bindCheck(const Msg_Request_Platform_Bind_Check& request);
  Replies bind(const Msg_Request_Account_Bind& request);
  // The refusal of a name, or 0 when it may be the player's.
  uint8_t nameRefusal(const std::string& name) const;

  SocialWorld& world_;
  std::string developmentName_;  // taken for a new player too
  std::map<std::string, std::string> bindings_;  // platform account -> "<prefix>-<game account>"
  std::string account_;
  DevLog log_;
};
