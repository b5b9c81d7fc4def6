#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"

// The game server's chat for the run: each channel's history (the canned lines and those the
// player sent; a guild's lines are its own) and the player's lines on the world channel, his
// guild's and to one of the people he writes to privately, each channel with its cool-down
// between two of his lines.
class ChatReplies {
 public:
  ChatReplies(const CannedData& data, const SocialWorld& world, DevLog log, DevClock clock);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  struct Line {
    CannedChatLine line;
    int64_t guild = 0;  // the guild of a guild line
  };
  Replies record(const Msg_Request_Chat_Record& request);
  Replies send(const Msg_Request_Chat& request);
  // Why the server refuses the line, or 0 when it takes it.
  int8_t refusal(const Msg_Request_Chat& request, int64_t now) const;

  const SocialWorld& world_;
  std::vector<Line> history_;          // oldest first
  std::array<int64_t, 3> lastSent_{};  // by channel, the server time of the player's last line
  DevLog log_;
  DevClock clock_;
};
