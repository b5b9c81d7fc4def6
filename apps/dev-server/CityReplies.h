#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "host/HostRecords.h"
#include "host/StaticDataManager.h"
#include "host/headless/HeadlessTimePrices.h"

// The canned city as it stands at `now`: each building's last pickup, given as seconds before the
// server started, becomes a server time.
MSG_RESP_PLAYER_DATA_BUILD cityAsOf(MSG_RESP_PLAYER_DATA_BUILD canned, int64_t now);

// The player's city on the game server for the run: the canned buildings, as the enter-game data
// send them, with the player's builders and uncovered cloud areas (kept in his base data).
//
// Upgrades follow the building-level table: an upgrade starts while a builder is free and the
// building has a next level, for the time of its level record, and takes that record's costs
// (what the player lacks of gold, wood or blackwater is paid in diamonds at the host's time
// prices, as the upgrade dialog prices it); its completion is sent once that time is up and gives
// the record's experience. A running upgrade is finished for the diamonds of its time left, a
// building upgraded at once for those of its full time and costs; a cancel gives the costs back.
//
// Producing buildings hold what they made since their last pickup (their level's rate a minute,
// up to its cap) and a pickup of their kind gives it to the player. Builders beyond the first are
// hired in turn for their canned prices, and a canned cloud area is uncovered once the castle
// stands at its level, for its price. What it changes is sent at the next entry.
class CityReplies {
 public:
  CityReplies(const MSG_RESP_PLAYER_DATA_BUILD& city, const CannedCityTrade& trade, PlayerState& player,
              StaticDataManager& statics, DevClock clock, DevLog log);

  const MSG_RESP_PLAYER_DATA_BUILD& city() const { return city_; }
  // The replies to a request the city answers; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);
  // The completions of the upgrades whose time is up since the last call, with the player's
  // totals when they gave experience.
  std::vector<std::vector<uint8_t>> due();

 private:
  using Building = MSG_RESP_PLAYER_DATA_BUILD::Building;
  using Replies = std::vector<std::vector<uint8_t>>;
  struct Production;
  Building* find(uint32_t buildingId);
  StaticRecordPtr levelRecord(const Building& building) const;
  bool hasNextLevel(const Building& building) const;
  bool upgrading(const Building& building) const { return building.UpgradeEndTime != 0; }
  // The diamonds that buy what the player lacks of a level record's costs, or nothing when a cost
  // of another kind is short.
  std::optional<int64_t> shortfallPrice(const StaticRecord& level) const;
  // The building one level up, its upgrade over, with the experience of the level it left.
  void raise(Building& building);
  Replies activate(uint32_t buildingId);
  Replies upgrade(uint32_t buildingId);
  Replies speedUp(uint32_t buildingId);
  Replies upgradeAtOnce(uint32_t buildingId);
  Replies cancel(uint32_t buildingId);
  Replies pickup(const Production& kind, uint16_t buildingId);
  Replies hireBuilder();
  Replies uncoverCloud(uint16_t areaId);
  // What the building holds of a production's kind now: its reserve and what its rate made since
  // its last pickup, up to its cap; nothing when its level does not produce that kind.
  std::optional<int64_t> produced(const Building& building, const Production& kind) const;

  MSG_RESP_PLAYER_DATA_BUILD city_;
  const CannedCityTrade& trade_;
  PlayerState& player_;
  StaticDataManager& statics_;
  mutable HeadlessTimePrices prices_;  // its prices change nothing
  DevClock clock_;
  DevLog log_;
};
