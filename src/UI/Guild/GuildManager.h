#pragma once

#include <cstdint>
#include <string>

#include "host/HostRecords.h"
#include "src/Runtime/ModuleTable.h"

// The model of the player's own guild. Until it is built this is a seam holding the own guild
// as the player data give it at login and the player's post in it; the world guild rank
// request carries the id.
class GuildManager final : public Module {
 public:
  struct GuildBaseInfo {
    int64_t GuildID{};  // 0 when in none
    std::string GuildName;
    uint32_t GuildIcon{};
  };

  // The own guild from the host's record of the player data, the post from the player state.
  void initGuildBaseInfo(const MSG_RESP_PLAYER_DATA_BASE& playerRecord);

  // The own guild's id; 0 while the player is in no guild (and before any id was set).
  int64_t getGuideSelfID() const { return guildSelfId_; }
  void setGuildSelfId(int64_t id) { guildSelfId_ = id; }

  GuildBaseInfo guildBaseInfo;
  int guildPost = 0;

 private:
  int64_t guildSelfId_ = 0;
};

GuildManager& GuildManager_getModule();
