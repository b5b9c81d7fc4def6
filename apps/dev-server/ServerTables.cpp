#include "apps/dev-server/ServerTables.h"

#include <optional>
#include <utility>

namespace {

// The records of `table` in their order; none (with `error`) when the static data hold none.
std::optional<std::vector<StaticRecordPtr>> recordsOf(StaticDataManager& statics, const std::string& table,
                                                      std::string& error) {
  std::vector<StaticRecordPtr> records;
  for (int i = 0, count = statics.getRecordCount(table); i < count; ++i) {
    if (StaticRecordPtr record = statics.getRecordByIndex(table, i)) records.push_back(std::move(record));
  }
  if (records.empty()) {
    error = table + ".tsv: no records";
    return std::nullopt;
  }
  return records;
}

}  // namespace

std::optional<T_RewardInfo> rewardOf(const StaticRecordPtr& entry) {
  const long long type = entry->getInt("resourceType"), id = entry->getInt("subType"), num = entry->getInt("nums");
  if (!std::in_range<uint8_t>(type) || !std::in_range<uint16_t>(id) || !std::in_range<uint32_t>(num)) return std::nullopt;
  return T_RewardInfo{.Type = static_cast<uint8_t>(type), .BaseID = static_cast<uint16_t>(id), .Num = static_cast<uint32_t>(num)};
}

bool readServerTables(StaticDataManager& statics, ServerTables& tables, std::string& error) {
  tables = ServerTables{};
  error.clear();
  const auto tasks = recordsOf(statics, "task", error);
  if (!tasks) return false;
  for (const StaticRecordPtr& task : *tasks) {
    std::vector<T_RewardInfo>& rewards = tables.taskRewards[static_cast<int>(task->getInt("id"))];
    const auto list = task->getList("m_vecReward");
    for (int i = 0; list && i < list->getSize(); ++i) {
      const auto reward = rewardOf(list->at(i));
      if (!reward) {
        error = "task.tsv: task " + std::to_string(task->getInt("id")) + " has a reward out of range";
        return false;
      }
      rewards.push_back(*reward);
    }
  }
  const auto levels = recordsOf(statics, "playerLvl", error);
  if (!levels) return false;
  for (const StaticRecordPtr& level : *levels) {
    if (level->getInt("id") != static_cast<long long>(tables.levelExperience.size()) + 1 || level->getInt("exp") <= 0) {
      error = "playerLvl.tsv: levels go 1, 2, 3 ... each with experience above 0; level " +
              std::to_string(level->getInt("id")) + " does not";
      return false;
    }
    tables.levelExperience.push_back(level->getInt("exp"));
  }
  return true;
}
