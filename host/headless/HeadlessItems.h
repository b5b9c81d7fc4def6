/*
 * Answers item queries by scanning public containers that the owner fills directly, so a change to
 * them shows in the next call. Unknown items give an empty string or 0 and no error.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/HostConstants.h"
#include "host/ItemManager.h"

// The item store of the headless host: names by (ItemType, id), and the held items in order,
// as tests set them.
class HeadlessItems final : public ItemManager {
 public:
  struct Held {
    int id = 0;
    int kind = 0;  // EItemType_*
    int num = 0;
    std::string introduction;
  };

  std::string getItemName(int itemId, int kind) override {
    // The kind must match exactly here; EItemType_All is no wildcard for names.
    auto found = names.find({kind, itemId});
    return found == names.end() ? std::string{} : found->second;
  }
  int getItemNumsByType(int kind) override {
    int count = 0;
    // Counts entries, not the sum of their num.
    for (const Held& item : held) count += matches(item, kind) ? 1 : 0;
    return count;
  }
  int getItemId(int index, int kind) override {
    for (const Held& item : held) {
      // The index counts matching entries only, as it drops only after a match. With kinds 1, 2,
      // 1, index 1 of kind 1 gives the third entry.
      if (matches(item, kind) && index-- == 0) return item.id;
    }
    return 0;
  }
  int getItemNums(int itemId) override {
    const Held* item = find(itemId);
    return item ? item->num : 0;
  }
  std::string getItemIntroduction(int itemId) override {
    const Held* item = find(itemId);
    return item ? item->introduction : std::string{};
  }

  std::map<std::pair<int, int>, std::string> names;  // by (ItemType, id)
  std::vector<Held> held;

 private:
  static bool matches(const Held& item, int kind) { return kind == EItemType_All || item.kind == kind; }
  const Held* find(int itemId) const {
    for (const Held& item : held) {
      if (item.id == itemId) return &item;
    }
    return nullptr;
  }
};
