#pragma once

#include <map>
#include <memory>

#include "host/BuildManager.h"

// The player's city in the headless host, as tests set it.
class HeadlessBuildings final : public BuildManager {
 public:
  struct Entry {
    int level{};
    int type{};
  };

  std::shared_ptr<const NativeBuilding> getBuilding(int buildingId) override {
    auto found = buildings.find(buildingId);
    if (found == buildings.end()) return nullptr;
    return std::make_shared<Building>(buildingId, found->second.level);
  }
  int getBuildingType(int buildingId) override {
    auto found = buildings.find(buildingId);
    return found == buildings.end() ? 0 : found->second.type;
  }

  std::map<int, Entry> buildings;  // by building id

 private:
  class Building final : public NativeBuilding {
   public:
    Building(int id, int level) : id_(id), level_(level) {}
    int getBuildingId() const override { return id_; }
    int getBuildingLevel() const override { return level_; }

   private:
    int id_, level_;
  };
};
