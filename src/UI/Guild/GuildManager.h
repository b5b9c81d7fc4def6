#pragma once

#include <cstdint>

#include "src/Runtime/ModuleTable.h"

// The model of the player's own guild. Until it is built this is a seam holding only the own
// guild id, which the world guild rank request carries.
class GuildManager final : public Module {
 public:
  // The own guild's id; 0 while the player is in no guild (and before any id was set).
  int64_t getGuideSelfID() const { return guildSelfId_; }
  void setGuildSelfId(int64_t id) { guildSelfId_ = id; }

 private:
  int64_t guildSelfId_ = 0;
};

GuildManager& GuildManager_getModule();
