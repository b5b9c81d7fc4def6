#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/AccountReplies.h"
#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/ChatReplies.h"
#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/FriendReplies.h"
#include "apps/dev-server/GuildAidReplies.h"
#include "apps/dev-server/GuildReplies.h"
#include "apps/dev-server/MailReplies.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/PeopleReplies.h"
#include "apps/dev-server/RankReplies.h"
#include "apps/dev-server/ReportReplies.h"
#include "apps/dev-server/SocialWorld.h"

// The game server's social side for the run: the people and the player among them (their
// records and profiles, the rankings), his friends, his mailbox, the chat, the guilds with their
// card aid and building help, his account (name, portrait, platform binding) and his battle
// reports. Each part answers its own requests; they share the people and the guilds.
class SocialReplies {
 public:
  // The player's name and amounts are `player`'s.
  SocialReplies(const CannedData& data, PlayerState& player, const CityReplies& city, DevLog log, DevClock clock);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

  // The friend state of the login data.
  std::vector<uint8_t> friendData() const { return friends_.friendData(); }
  // The people and the player among them; whether someone is the player's friend now.
  const SocialWorld& world() const { return world_; }
  bool isFriend(int64_t id) const { return friends_.isFriend(id); }
  // The game account the player entered with.
  void entered(const std::string& account) { account_.entered(account); }

 private:
  SocialWorld world_;
  PeopleReplies people_;
  RankReplies ranks_;
  FriendReplies friends_;
  MailReplies mail_;
  ChatReplies chat_;
  GuildAidReplies aid_;
  GuildReplies guilds_;
  AccountReplies account_;
  ReportReplies reports_;
};
