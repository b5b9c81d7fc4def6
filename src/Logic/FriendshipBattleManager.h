#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/Message.h"
#include "src/Msg/SocialMessages.h"
#include "src/Runtime/ModuleTable.h"

// Kinds of friendship-battle challenge.
inline constexpr int E_FriendshipBattleType_Guild = 1;    // posted to the own guild's chat
inline constexpr int E_FriendshipBattleType_Private = 2;  // sent to one friend

// Friendship battles: the open invitations, which the chat shows, and taking one up. An
// invitation is kept until it is gone or its battle is over (state 0 or 1), so that a result
// after an acceptance is posted with the opponent remembered at the acceptance. The challenge,
// its waiting screen and the battle itself come with the friendship-battle screens; their
// answers are bound here and not handled yet.
class FriendshipBattleManager final : public Module {
 public:
  struct BattleData : Msg_Resp_FriendshipBattleAdd {
    std::string DestName;  // the opponent, once the invitation was taken up
  };

  bool initialise() override;
  void defineGlobals() override;

  // Sends a challenge (E_FriendshipBattleType) to a friend, or to the own guild with user id 0;
  // an empty talk goes out as the standard invitation text. The type is kept for the answer.
  void requestFriendshipBattleApply(int type, const std::string& talk, int64_t userId);

  int appliedType = 0;

  std::optional<BattleData> getFriendshipBattleData(int64_t battleId) const;
  void setFriendsShipBattleDestName(int64_t battleId, const std::string& name);
  // Takes up the invitation; its answer drops the invitation whatever it says.
  void requestFriendshipBattle(int64_t userId, int64_t battleId);

  void onNetMessage(int msgId, const Message& message);

 private:
  std::map<int64_t, BattleData> battles_;
  std::optional<int64_t> requested_;
};

FriendshipBattleManager& FriendshipBattleManager_getModule();
