#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"

// The game server's answers about the people it knows: a player's full record (the profile), the
// base records of a batch of ids, and the search of a player by his exact name or id, or by a
// part of his name.
class PeopleReplies {
 public:
  PeopleReplies(const SocialWorld& world, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies profile(const Msg_Request_PlayerDB& request);
  Replies baseRecords(const Msg_Request_PlayerBaseDB& request);
  Replies search(const Msg_Request_PlayerBaseInfoSearch& request);

  const SocialWorld& world_;
  DevLog log_;
};
