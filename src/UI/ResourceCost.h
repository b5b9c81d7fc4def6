#pragma once

#include <vector>

#include "host/StaticDataManager.h"

// One cost or reward entry of the static data: an amount of a kind (ItemType) and, for items
// and currencies, which one.
struct ResourceCost {
  int resourceType{};
  int subType{};
  int nums{};
  friend bool operator==(const ResourceCost&, const ResourceCost&) = default;
};

// The entries of a record's list field (`vecConsume`, `m_vecCost` ...); empty without the
// record or the field.
inline std::vector<ResourceCost> readCostList(const StaticRecordPtr& record, const char* field) {
  std::vector<ResourceCost> costs;
  if (!record) return costs;
  auto list = record->getList(field);
  if (!list) return costs;
  for (int i = 0; i < list->getSize(); ++i) {
    StaticRecordPtr entry = list->at(i);
    if (!entry) continue;
    costs.push_back({static_cast<int>(entry->getInt("resourceType")),
                     static_cast<int>(entry->getInt("subType")),
                     static_cast<int>(entry->getInt("nums"))});
  }
  return costs;
}
