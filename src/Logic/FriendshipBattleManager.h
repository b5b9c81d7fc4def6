#pragma once

#include "src/Runtime/ModuleTable.h"

// Kinds of friendship-battle challenge.
inline constexpr int E_FriendshipBattleType_Guild = 1;    // posted to the own guild's chat
inline constexpr int E_FriendshipBattleType_Private = 2;  // sent to one friend

// Friendship battles. Until they are built this is a seam: its first access binds the
// friendship-battle answers to FriendshipBattleManager_NetCallback, which comes with them.
class FriendshipBattleManager final : public Module {
 public:
  bool initialise() override;
};

FriendshipBattleManager& FriendshipBattleManager_getModule();
