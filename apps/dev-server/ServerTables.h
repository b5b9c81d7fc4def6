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
};

// A reward entry of a static record (resourceType, subType, nums); none when a value does not
// fit a reward's field.
std::optional<T_RewardInfo> rewardOf(const StaticRecordPtr& entry);

// Takes them from the static tables the server has loaded (the ones its other answers follow);
// false with `error` naming the table and what is wrong when one is missing or malformed.
bool readServerTables(StaticDataManager& statics, ServerTables& tables, std::string& error);
