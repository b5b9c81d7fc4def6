#pragma once

#include <cstdint>
#include <string>

#include "src/Runtime/ModuleTable.h"

// Kinds of friendship-battle challenge.
inline constexpr int E_FriendshipBattleType_Guild = 1;    // posted to the own guild's chat
inline constexpr int E_FriendshipBattleType_Private = 2;  // sent to one friend

// Friendship battles. Until they are built this is a seam: its first access binds the
// friendship-battle answers to FriendshipBattleManager_NetCallback, which comes with them.
class FriendshipBattleManager final : public Module {
 public:
  bool initialise() override;
  // Sends a challenge (E_FriendshipBattleType) to a friend, or to the own guild with user id 0;
  // an empty talk goes out as the standard invitation text. The type is kept for the answer.
  void requestFriendshipBattleApply(int type, const std::string& talk, int64_t userId);

  int appliedType = 0;
};

FriendshipBattleManager& FriendshipBattleManager_getModule();
