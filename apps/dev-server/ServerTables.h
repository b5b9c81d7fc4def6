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

// False with `error` naming the file and what is wrong when a table is missing or malformed.
bool loadServerTables(const std::string& staticFolder, ServerTables& tables, std::string& error);
