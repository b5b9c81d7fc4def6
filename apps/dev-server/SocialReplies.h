#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"

// The game server's answers about people: the mailbox's list, and the player's own profile
// record built from the login data. A profile of anyone else is not known here.
class SocialReplies {
 public:
  SocialReplies(const CannedData& data, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  using Replies = std::vector<std::vector<uint8_t>>;
  Replies mailList(const std::vector<uint8_t>& frame) const;
  Replies profile(const std::vector<uint8_t>& frame) const;

  const CannedData& data_;
  DevLog log_;
};
