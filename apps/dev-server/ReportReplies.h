#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/RequestRoutes.h"
#include "src/Msg/RankMessages.h"

// The game server's page of the player's battle reports, from the canned ones: the player
// attacked each time, with his current deck on both sides. The report of an online battle the
// host uploads is answered with the id it is stored under, counted on from the canned ones.
class ReportReplies {
 public:
  ReportReplies(const CannedData& data, DevLog log, DevClock clock);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies reports(const Msg_Request_ReportList& request);
  Replies stored();

  const CannedData& data_;
  DevLog log_;
  DevClock clock_;
  int32_t nextStoredId_;
};
