#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"

// The game server's rankings of the people it knows with the player, page by page: players by
// medals and by combat power, and the guilds by their medals, each on the own server and on the
// world's (this server is the world's only one, so both rank the same people). Page -1 of a
// player ranking, and the last page number of a guild ranking, ask for the page that holds the
// player or his guild.
// The world guild ranking's request as the server reads it: the client's table takes the own
// guild's id from its guild model while it writes, so it cannot read one.
struct WorldGuildRankRequest {
  static constexpr std::string_view kName = Msg_Request_GuildRankWorld::kName;
  static constexpr uint16_t kId = Msg_Request_GuildRankWorld::kId;
  uint8_t Page{};
  int64_t OwnGuildID{};
  template <class V>
  void fields(V& v) {
    v(Page);
    v(OwnGuildID);
  }
};

class RankReplies {
 public:
  RankReplies(const SocialWorld& world, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  template <class Request, class Reply, auto kKey>
  Replies players(const Request& request);
  Replies guilds(const Msg_Request_GuildRank& request);
  Replies worldGuilds(const WorldGuildRankRequest& request);
  // The guilds by medals, the best first.
  std::vector<Msg_Guild_DB> rankedGuilds() const;

  const SocialWorld& world_;
  DevLog log_;
};
