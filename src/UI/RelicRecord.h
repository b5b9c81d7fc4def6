#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/HostConstants.h"
#include "host/HostRecords.h"

// One relic site as the client keeps it: the server's relic record with each fixed reward at
// its 0-based slot (reward period i + 1 yields slot i), a slot of kind 0 left empty.
struct RelicRecord {
  uint16_t WorldID{};
  uint16_t BaseID{};  // the relic kind: its explorer record
  int32_t IdleTime{};
  int64_t OpeTime{};       // reward periods count from here; 0 or less when none
  int64_t ProbeEndTime{};  // 0 while the site is not explored
  std::array<std::optional<HostRewardRecord>, MAX_RELIC_FIXED_REWARD_NUM> Reward{};
  HostRewardRecord RadomReward;  // due when the exploration has ended

  static RelicRecord fromWire(const MSG_RESP_PLAYER_DATA_RELIC::Relic& relic) {
    RelicRecord r{relic.WorldID,      relic.BaseID, relic.IdleTime, relic.OpeTime,
                  relic.ProbeEndTime, {},           relic.RadomReward};
    for (size_t slot = 0; slot < relic.Reward.size(); ++slot) {
      if (relic.Reward[slot].Type != 0) r.Reward[slot] = relic.Reward[slot];
    }
    return r;
  }
};
