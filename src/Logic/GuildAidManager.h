#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"

// Card gifts among guild members. Until it is built this is a seam that keeps today's gift count
// and the giving times, asks the server for the aid information, holds the members' requests
// and limits it is given (none and 0 until the aid model fills them) and sends a gift.
class GuildAidManager final : public Module {
 public:
  // The open card request of a guild member, or none.
  std::optional<Msg_Guild_Req_aid> getUserGuildAidInfo(int64_t userId) const;
  int getGuildGivingAllNum() const { return guildGivingAllNum; }
  int getSendCardMaxNum() const { return sendCardMaxNum; }  // gifts a day
  // Seconds until the player may give again; 0 when he may.
  int64_t surplusGivingCoolTime() const;
  // Gifts one player may make to one request for a card of that quality.
  int getSendGivingMaxNum(int quality) const;
  void requestGuildGiving(int64_t userId, int cardType, int cardId, int count) const;

  std::map<int64_t, Msg_Guild_Req_aid> aidInfos;  // by ReqUserID
  int sendCardMaxNum = 0;
  std::map<int, int> sendGivingMaxNum;  // by card quality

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
