#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The player's items. Until the backpack is built this is a seam that keeps the items it is
// given in arrival order; grouping them by the label of their item record comes with it.
class BackpackManager final : public Module {
 public:
  struct Item {
    int BaseID{};
    int Num{};
  };
  void addItem(const Item& item) { items_.push_back(item); }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

BackpackManager& BackpackManager_getModule();
