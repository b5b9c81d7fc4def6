#pragma once

#include <cstdint>

#include "src/Runtime/ModuleTable.h"

// Card gifts among guild members. Until it is built this is a seam that keeps today's gift count
// and the giving times, and asks the server for the aid information.
class GuildAidManager final : public Module {
 public:
  // Guild card gifts given today.
  void setGuildGivingAllNum(uint16_t count) { guildGivingAllNum = count; }
  // Sets the giving reset time and cool-down to 0 and sends the aid information request; the
  // aid requests it forgets come with the guild screens.
  void requestGuildAidInfo();
  // No card may be given before this server time; leaving a guild starts it.
  void setGuildGivingCoolTime(int64_t time) { givingCoolDown = time; }

  uint16_t guildGivingAllNum = 0;
  int64_t givingResetTime = 0;
  int64_t givingCoolDown = 0;
};

GuildAidManager& GuildAidManager_getModule();
