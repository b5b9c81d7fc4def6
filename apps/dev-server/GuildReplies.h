#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/GuildAidReplies.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"

// The game server's guilds for the run: each guild's record, the search of a guild by its name,
// joining a guild open to anyone, quitting it, founding a guild of one's own (its recruits join
// it), its announcement and join rules, the posts of its members, removing a member and
// dissolving it. A member acts on the posts below his own, as the guild's permissions allow.
class GuildReplies {
 public:
  GuildReplies(const CannedData& data, SocialWorld& world, GuildAidReplies& aid, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies info(const Msg_Request_GuildInfo& request);
  Replies search(const Msg_Request_GuildSearch& request);
  Replies join(const Msg_Request_GuildJoin& request);
  Replies quit(const Msg_Request_GuildQuit& request);
  Replies create(const Msg_Request_GuildCreate& request);
  Replies dissolve(const Msg_Request_GuildDissolve& request);
  Replies announce(const Msg_Request_GuildAnnounce& request);
  Replies joinLimit(const Msg_Request_GuildJoinLimit& request);
  Replies post(const Msg_Request_GuildPost& request);
  Replies kick(const Msg_Request_GuildKick& request);
  // The guild the player founded while his post lets him change its settings; else nullptr.
  Msg_Guild_DB* settingsOfOwnGuild();
  // The post of a member of the player's guild other than himself; nullopt for anyone else.
  std::optional<uint8_t> postOfMate(int64_t userId) const;

  const CannedData& data_;
  SocialWorld& world_;
  GuildAidReplies& aid_;
  DevLog log_;
};
