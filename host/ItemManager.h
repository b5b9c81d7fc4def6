#pragma once

#include <string>

#include "host/HostSingleton.h"

// The host's item store.
class ItemManager : public HostSingleton<ItemManager> {
 public:
  virtual ~ItemManager() = default;
  // The name of an item of a kind (ItemType), id first; "" for one the host does not know.
  virtual std::string getItemName(int itemId, int kind) = 0;
};
