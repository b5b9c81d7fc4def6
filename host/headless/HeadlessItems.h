#pragma once

#include <map>
#include <string>
#include <utility>

#include "host/ItemManager.h"

// The item store of the headless host: names by (kind, id), as tests set them.
class HeadlessItems final : public ItemManager {
 public:
  std::string getItemName(int itemId, int kind) override {
    auto found = names.find({kind, itemId});
    return found == names.end() ? std::string{} : found->second;
  }

  std::map<std::pair<int, int>, std::string> names;  // by (kind, id)
};
