#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"

// One cost or reward entry of the static data: an amount of a kind (ItemType) and, for items
// and currencies, which one.
struct ResourceCost {
  int resourceType{};
  int subType{};
  int nums{};
  friend bool operator==(const ResourceCost&, const ResourceCost&) = default;
};

// The entries of a static list (a record's cost field, a parsed resource-condition text);
// empty without the list.
inline std::vector<ResourceCost> readResourceList(const std::shared_ptr<const StaticList>& list) {
  std::vector<ResourceCost> costs;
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

// The entries of a record's list field (`vecConsume`, `m_vecCost` ...); empty without the
// record or the field.
inline std::vector<ResourceCost> readCostList(const StaticRecordPtr& record, const char* field) {
  return record ? readResourceList(record->getList(field)) : std::vector<ResourceCost>{};
}

// Resource kind (ItemType) -> what the player lacks of it, a negative amount, for the costs the
// player's stocks do not cover.
using LackTable = std::map<int, int>;
inline LackTable lackOf(const std::vector<ResourceCost>& costs) {
  LackTable lack;
  NativePlayer& player = NativePlayer::instance();
  for (const ResourceCost& cost : costs) {
    const int left = player.isCostInfoEnough(cost.resourceType, cost.subType, cost.nums);
    if (left < 0) lack[cost.resourceType] = left;
  }
  return lack;
}
