/*
 * Keeps the relic sites in a flat vector and finds them by a linear scan on WorldID. The explorers
 * in use are summed afresh at each call from those sites and the static explorer table, so nothing
 * has to be kept in step when a site changes.
 */
#include "src/UI/MapRelicStore.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host/GameHost.h"
#include "host/StaticDataManager.h"

void MapRelicStore::setRelicInfo(std::vector<RelicRecord> records) { records_ = std::move(records); }

// The pointer leads into the vector: use it at once, since the next set, change or remove can
// leave it dangling.
const RelicRecord* MapRelicStore::getRelicInfo(int worldId) const {
  auto it = std::find_if(records_.begin(), records_.end(),
                         [worldId](const RelicRecord& r) { return r.WorldID == worldId; });
  return it == records_.end() ? nullptr : &*it;
}

void MapRelicStore::changeRelicInfo(const RelicRecord& record) {
  auto it = std::find_if(records_.begin(), records_.end(),
                         [&record](const RelicRecord& r) { return r.WorldID == record.WorldID; });
  if (it == records_.end()) {
    records_.push_back(record);
  } else {
    *it = record;
  }
}

void MapRelicStore::removeRelicInfo(int worldId) {
  std::erase_if(records_, [worldId](const RelicRecord& r) { return r.WorldID == worldId; });
}

// A missing explorer record or a negative count adds nothing: static tables are not trusted.
int MapRelicStore::getRelicCostPeople() const {
  int inUse = 0;
  for (const RelicRecord& record : records_) {
    if (!isRelicExplored(record)) continue;
    StaticRecordPtr explorer = StaticDataManager::instance().getExplorerInfo(record.BaseID);
    if (!explorer) {
      GameHost::instance().cclog("relic of world " + std::to_string(record.WorldID) +
                                 ": no explorer record " + std::to_string(record.BaseID));
      continue;
    }
    // The upper bound keeps the cast to int in range: a cost of 3,000,000 counts as 1,000,000.
    inUse += static_cast<int>(std::clamp<long long>(explorer->getInt("costPeople"), 0, 1'000'000));
  }
  return inUse;
}
