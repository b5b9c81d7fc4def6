#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostRecords.h"
#include "host/StaticDataManager.h"

// The player's city on the game server for the run: the canned buildings, as the enter-game data
// sends them, with the builders of the player. It activates a building it holds (at level 1 at
// least); it starts an upgrade while a builder is free and the building has a next level, for
// the time of its level record, and sends the completion once that time is up; it finishes a
// running upgrade at once for a price, upgrades a building at once, and cancels a running
// upgrade. Costs are not taken. What it changes is sent at the next entry.
class CityReplies {
 public:
  CityReplies(const MSG_RESP_PLAYER_DATA_BUILD& city, int builders, StaticDataManager& statics, DevClock clock,
              DevLog log);

  const MSG_RESP_PLAYER_DATA_BUILD& city() const { return city_; }
  // The replies to a request the city answers; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);
  // The completions of the upgrades whose time is up since the last call.
  std::vector<std::vector<uint8_t>> due();

 private:
  using Building = MSG_RESP_PLAYER_DATA_BUILD::Building;
  using Replies = std::vector<std::vector<uint8_t>>;
  Building* find(uint32_t buildingId);
  bool hasNextLevel(const Building& building) const;
  bool upgrading(const Building& building) const { return building.UpgradeEndTime != 0; }
  Replies activate(uint32_t buildingId);
  Replies upgrade(uint32_t buildingId);
  Replies speedUp(uint32_t buildingId);
  Replies upgradeAtOnce(uint32_t buildingId);
  Replies cancel(uint32_t buildingId);

  MSG_RESP_PLAYER_DATA_BUILD city_;
  int builders_;
  StaticDataManager& statics_;
  DevClock clock_;
  DevLog log_;
};
