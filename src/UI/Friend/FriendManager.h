#pragma once

#include "src/Runtime/ModuleTable.h"

// Friends, their gifts and requests. Until they are built this is a seam that counts how often
// its friend data were emptied.
class FriendManager final : public Module {
 public:
  void initFriendInfos() { ++friendDataResets; }

  int friendDataResets = 0;
};

FriendManager& FriendManager_getModule();
