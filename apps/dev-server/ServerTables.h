#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/StaticDataManager.h"
#include "src/Msg/SharedRecords.h"

// What the development server reads of the static tables in data/static, so that what it gives
// is what the client shows: the reward of each task, and the experience of each player level.
struct ServerTables {
  std::map<int, std::vector<T_RewardInfo>> taskRewards;  // by task id
  // Entry level - 1: the experience from that level to the next; the last level has no next.
  std::vector<int64_t> levelExperience;
  // The revive price's slices of remaining time, in ascending order of their ends: up to `end`
  // seconds, a credit for every `secondsPerCredit` seconds begun, or nothing in a free slice.
  struct RevivePriceSlice {
    int64_t end = 0, secondsPerCredit = 0;
    bool free = false;
  };
  std::vector<RevivePriceSlice> revivePrices;
};

// The credits that revive a hero whose revive time is `seconds` away, by the slices it spans;
// 0 for no time left, and nothing more beyond the last slice.
int64_t reviveCredits(const ServerTables& tables, int64_t seconds);

// A reward entry of a static record (resourceType, subType, nums); none when a value does not
// fit a reward's field.
std::optional<T_RewardInfo> rewardOf(const StaticRecordPtr& entry);

// Takes them from the static tables the server has loaded (the ones its other answers follow);
// false with `error` naming the table and what is wrong when one is missing or malformed.
bool readServerTables(StaticDataManager& statics, ServerTables& tables, std::string& error);
// The revive price table (lines of end, seconds per credit and a free flag, by tabs), into
// `tables`; false with `error` naming the file and line when one is malformed.
bool loadRevivePrices(const std::string& file, ServerTables& tables, std::string& error);
