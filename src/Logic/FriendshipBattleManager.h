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

// Friendship battles: posting the own challenge and withdrawing it, the open invitations the
// server announces (the chat shows them and takes them up), their progress, and the battle
// itself, entered when the server starts it. An invitation is kept through the answer to
// taking it up and through its acceptance (which names the opponent), and dropped once its
// end (state 0 gone, 1 battle over) has reached the chat, so that a result after an
// acceptance is posted with the opponent remembered at the acceptance. The server's battle
// start enters a battle only while the player's own challenge or one the player took up is
// open: a start nobody asked for is logged and ignored.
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
  // Withdraws the own challenge; no answer is awaited.
  void requestFriendshipBattleCancel();
  // Takes up the invitation (the inviter and the invitation's id).
  void requestFriendshipBattle(int64_t userId, int64_t battleId);

  std::optional<BattleData> getFriendshipBattleData(int64_t battleId) const;
  void setFriendsShipBattleDestName(int64_t battleId, const std::string& name);

  void onNetMessage(int msgId, const Message& message);

 private:
  void onApplied(const Message& message);
  void onAnnounced(const Message& message);
  void onUpdate(const Message& message);
  void onTakenUp(const Message& message);
  void enterBattle();

  std::map<int64_t, BattleData> battles_;
  int appliedType_ = 0;
  // The invitation whose battle the player waits for: the own challenge (keyed by the own user
  // id) or the one taken up, until its battle starts, it is withdrawn, refused, gone or over.
  std::optional<int64_t> awaitedBattle_;
};

FriendshipBattleManager& FriendshipBattleManager_getModule();
