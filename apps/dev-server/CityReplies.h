#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostRecords.h"

// The player's city on the game server for the run: the canned buildings, as the enter-game data
// sends them, and the activation of one of them. An activated building stands at level 1 at
// least, and so it is sent at the next entry; a building the city does not hold is refused.
class CityReplies {
 public:
  CityReplies(const MSG_RESP_PLAYER_DATA_BUILD& city, DevLog log);

  const MSG_RESP_PLAYER_DATA_BUILD& city() const { return city_; }
  // The replies to a request the city answers; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  std::vector<std::vector<uint8_t>> activate(uint32_t buildingId);

  MSG_RESP_PLAYER_DATA_BUILD city_;
  DevLog log_;
};
