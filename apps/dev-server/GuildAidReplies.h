#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/GuildMessages.h"

// What guild mates ask of each other, for the run: the open requests for copies of a card (the
// canned ones of the people and the player's own), the open requests for help with a building's
// upgrade, and the two times that bound asking and giving. It answers the listing of a guild's
// card requests (followed by its open building requests), asking the guild for cards, giving one
// copy of a card the player holds to a mate's request, and asking for and giving help with an upgrade; every change of a
// request follows its answer as the update the guild's members are sent.
class GuildAidReplies {
 public:
  GuildAidReplies(const CannedData& data, SocialWorld& world, const CityReplies& city,
                  DevLog log, DevClock clock);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

  // The player left his guild: his own requests are gone and he may not give for a while. The
  // server time until which he may not.
  int64_t guildLeft();

 private:
  Replies listing(const Msg_Request_GuildAidInfo& request);
  Replies ask(const Msg_Request_GuildGivingAid& request);
  Replies give(const Msg_Request_GuildGiving& request);
  Replies applyForHelp(const Msg_Request_GuildBuildSpeedUpApply& request);
  Replies help(const Msg_Request_GuildBuildSpeedUpAssist& request);
  // Whether the request of `userId` is one the player's guild sees.
  bool inOwnGuild(int64_t userId) const;

  const CannedGuildAid& rules_;
  SocialWorld& world_;
  const CityReplies& city_;
  std::map<int64_t, Msg_Guild_Req_aid> cardRequests_;  // by the asking member
  std::map<int64_t, Msg_Guild_Req_Build_Aid> buildRequests_;
  int64_t askAgainAt_ = 0;  // the player may ask for cards from then on
  int64_t givingCoolUntil_ = 0;
  DevLog log_;
  DevClock clock_;
};
