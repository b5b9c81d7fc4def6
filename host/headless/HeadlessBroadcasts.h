#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/BroadCastManager.h"

class HeadlessBroadcasts final : public BroadCastManager {
 public:
  void registerBroadCastEvent(int kind, const std::string& name) override {
    bindings[kind].push_back(name);
  }
  void broadCastAllEvent() override;
  void removeAllBroadEvent() override { bindings.clear(); }
  // Fires one kind, as the host does on a change.
  void fire(int kind, int value = 0);
  std::map<int, std::vector<std::string>> bindings;
};
