#pragma once

#include <map>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The backpack: the player's items, grouped by the label of their static item record.
class BackpackManager final : public Module {
 public:
  struct Item {
    int BaseID{};
    int Num{};
  };
  // Appends the item to its label's group; an item without static data is ignored.
  void addItem(const Item& item);
  const std::map<long long, std::vector<Item>>& groups() const { return groups_; }

 private:
  std::map<long long, std::vector<Item>> groups_;
};

BackpackManager& BackpackManager_getModule();
