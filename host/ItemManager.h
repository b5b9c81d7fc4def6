#pragma once

#include <string>

#include "host/HostSingleton.h"

// The host's item store.
class ItemManager : public HostSingleton<ItemManager> {
 public:
  virtual ~ItemManager() = default;
  // The name of an item of a kind (ItemType), id first; "" for one the host does not know.
  virtual std::string getItemName(int itemId, int kind) = 0;
  // The held items of a host item kind (EItemType_*; EItemType_All counts every kind), and the
  // id of the one at a 0-based position of that kind (0 past the end).
  virtual int getItemNumsByType(int kind) = 0;
  virtual int getItemId(int index, int kind) = 0;
  // The count held and the description of an item; 0 and "" for one the store does not hold.
  virtual int getItemNums(int itemId) = 0;
  virtual std::string getItemIntroduction(int itemId) = 0;
};
