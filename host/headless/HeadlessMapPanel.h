#pragma once

#include <map>

#include "host/NativeMapPanel.h"
#include "host/constants/Enums.h"

// The world map of the headless host: the island kind of each world a test placed.
class HeadlessMapPanel final : public NativeMapPanel {
 public:
  int getIslandType(int worldId) override {
    auto found = islandTypes.find(worldId);
    return found == islandTypes.end() ? eIslandType_None : found->second;
  }
  std::map<int, int> islandTypes;
};
