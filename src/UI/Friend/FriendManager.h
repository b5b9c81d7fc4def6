#pragma once

#include <cstdint>
#include <string>

#include "src/Runtime/ModuleTable.h"

// Friends, their gifts and requests. Until they are built this is a seam that counts how often
// its friend data were emptied.
class FriendManager final : public Module {
 public:
  void initFriendInfos() { ++friendDataResets; }
  // Whether the player is a friend; nobody is until the friend list is built.
  bool isFriend(int64_t /*userId*/) const { return false; }
  // Asks that player to become a friend.
  void requestAddFriend(int64_t userId, const std::string& name) const;

  int friendDataResets = 0;
};

FriendManager& FriendManager_getModule();
