/*
 * Fills ServerTables from the static records and a price file, and prices revives from the result.
 * readServerTables resets the whole struct, so it has to run before loadRevivePrices, whose slices
 * it would wipe. Both stop at the first bad entry with `error` set. reviveCredits relies on the
 * ascending order that loadRevivePrices gives the slices.
 */
#include "apps/dev-server/ServerTables.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "host/headless/DataFile.h"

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

// The values are read wide and checked before they are narrowed: a subType of 70000 gives no
// reward, where a bare cast would give 4464. Zeros pass.
std::optional<T_RewardInfo> rewardOf(const StaticRecordPtr& entry) {
  const long long type = entry->getInt("resourceType"), id = entry->getInt("subType"), num = entry->getInt("nums");
  if (!std::in_range<uint8_t>(type) || !std::in_range<uint16_t>(id) || !std::in_range<uint32_t>(num)) return std::nullopt;
  return T_RewardInfo{.Type = static_cast<uint8_t>(type), .BaseID = static_cast<uint16_t>(id), .Num = static_cast<uint32_t>(num)};
}

// The tables are filled as the records are read, so after a false return they may hold part of the
// data.
bool readServerTables(StaticDataManager& statics, ServerTables& tables, std::string& error) {
  tables = ServerTables{};
  error.clear();
  const auto tasks = recordsOf(statics, "task", error);
  if (!tasks) return false;
  for (const StaticRecordPtr& task : *tasks) {
    // The entry is made before the list is looked at, so a task without rewards is present with an
    // empty list.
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
    // The size plus 1 is the id due next: after three levels the record must be 4. A gap, a repeat
    // or another order would break the rule that entry level - 1 belongs to that level.
    if (level->getInt("id") != static_cast<long long>(tables.levelExperience.size()) + 1 || level->getInt("exp") <= 0) {
      error = "playerLvl.tsv: levels go 1, 2, 3 ... each with experience above 0; level " +
              std::to_string(level->getInt("id")) + " does not";
      return false;
    }
    tables.levelExperience.push_back(level->getInt("exp"));
  }
  return true;
}

// The slices are gathered apart and moved in at the end, so a malformed line leaves the prices in
// `tables` as they were.
bool loadRevivePrices(const std::string& file, ServerTables& tables, std::string& error) {
  std::string why;
  const auto text = readDataFile(file, &why);
  if (!text) {
    error = file + ": " + why;
    return false;
  }
  std::vector<ServerTables::RevivePriceSlice> slices;
  std::istringstream lines(*text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream fields(line);
    ServerTables::RevivePriceSlice slice;
    int free = 0;
    char tab1 = 0, tab2 = 0;
    // Skipping of white space is off for the two tab reads, since >> would otherwise pass over the
    // tab and take the next field's first character.
    fields >> slice.end >> std::noskipws >> tab1 >> std::skipws >> slice.secondsPerCredit >> std::noskipws >> tab2 >>
        std::skipws >> free;
    // Reading the last number reaches the end of the line just when nothing follows it, so even a
    // trailing space refuses the line.
    if (!fields || tab1 != '\t' || tab2 != '\t' || !fields.eof() || slice.end <= 0 || slice.secondsPerCredit < 1) {
      error = file + ":" + std::to_string(number) + ": a slice is its end, seconds per credit and free flag";
      return false;
    }
    slice.free = free != 0;
    slices.push_back(slice);
  }
  std::stable_sort(slices.begin(), slices.end(), [](const auto& a, const auto& b) { return a.end < b.end; });
  tables.revivePrices = std::move(slices);
  return true;
}

// Each slice rounds up by itself. With a free slice to 60 and one to 600 at 60 seconds a credit,
// 150 seconds span 60 free ones and 90 paid ones: (90 + 59) / 60 = 2 credits. Zero or negative
// time leaves the loop at once.
int64_t reviveCredits(const ServerTables& tables, int64_t seconds) {
  int64_t credits = 0, previous = 0;
  for (const ServerTables::RevivePriceSlice& slice : tables.revivePrices) {
    if (seconds <= previous) break;
    const int64_t spanned = std::min(seconds, slice.end) - previous;
    if (!slice.free) credits += (spanned + slice.secondsPerCredit - 1) / slice.secondsPerCredit;
    previous = slice.end;
  }
  return credits;
}
