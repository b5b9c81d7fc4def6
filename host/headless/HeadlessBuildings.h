#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/HostRecords.h"

// The player's city in the headless host, as tests set it. A building upgrades while its
// `upgradeLeftTime` is above 0; the builders at work and the upgrade that ends first follow
// from those times. Requests are recorded, not applied.
class HeadlessBuildings final : public BuildManager {
 public:
  struct Entry {
    int level{};
    int type{};
    std::string name;
    StaticRecordPtr levelRecord;  // of the current level
    int64_t upgradeLeftTime{};
    int64_t upgradeNeedsTime{};
    int reserved{};
    std::vector<BuildingUnlockInfo> unlockInfo;
  };
  struct Request {
    std::string kind;  // "upgrade", "speedUp", "imm" or "cancel"
    int buildingId{};
    friend bool operator==(const Request&, const Request&) = default;
  };

  std::shared_ptr<const NativeBuilding> getBuilding(int buildingId) override {
    const Entry* entry = find(buildingId);
    if (entry == nullptr) return nullptr;
    return std::make_shared<Building>(buildingId, *entry);
  }
  int getBuildingInfoSize() override { return static_cast<int>(buildings.size()); }
  std::shared_ptr<const NativeBuilding> getBuildingByIndx(int index) override {
    if (index < 0 || index >= getBuildingInfoSize()) return nullptr;
    return getBuilding(std::next(buildings.begin(), index)->first);
  }
  int getBuildingLevel(int buildingId) override {
    const Entry* entry = find(buildingId);
    return entry == nullptr ? 0 : entry->level;
  }
  int getBuildingType(int buildingId) override {
    const Entry* entry = find(buildingId);
    return entry == nullptr ? 0 : entry->type;
  }
  std::string getBuildingName(int buildingId) override {
    const Entry* entry = find(buildingId);
    return entry == nullptr ? std::string{} : entry->name;
  }
  int getMaxBuildingLevelByType(int type) override {
    int highest = 0;
    for (const auto& [id, entry] : buildings) {
      if (entry.type == type) highest = std::max(highest, entry.level);
    }
    return highest;
  }
  std::string getBuildingNameByType(int type) override {
    auto found = typeNames.find(type);
    return found == typeNames.end() ? std::string{} : found->second;
  }
  std::optional<StatueInfo> getUseingStatueInfo(int pos) override {
    if (pos < 1 || pos > static_cast<int>(statues.size())) return std::nullopt;
    return statues[static_cast<size_t>(pos - 1)];
  }
  int64_t getBuildingUpgradeLeftTime(int buildingId) override {
    const Entry* entry = find(buildingId);
    return entry == nullptr ? 0 : entry->upgradeLeftTime;
  }
  int64_t getBuildingUpgradeNeedsTime(int buildingId) override {
    const Entry* entry = find(buildingId);
    return entry == nullptr ? 0 : entry->upgradeNeedsTime;
  }
  // "<seconds>s": the headless host has no clock format of its own.
  std::string getLeftTimeDesc(int buildingId) override {
    return std::to_string(getBuildingUpgradeLeftTime(buildingId)) + "s";
  }
  int getUpgradingNums() override {
    int upgrading = 0;
    for (const auto& [id, entry] : buildings) upgrading += entry.upgradeLeftTime > 0 ? 1 : 0;
    return upgrading;
  }
  int getFarmers() override { return farmers; }
  int getMinLeftTimeBuildingId() override {
    int first = 0;
    int64_t soonest = 0;
    for (const auto& [id, entry] : buildings) {
      if (entry.upgradeLeftTime > 0 && (first == 0 || entry.upgradeLeftTime < soonest)) {
        first = id;
        soonest = entry.upgradeLeftTime;
      }
    }
    return first;
  }
  void requestUpgrade(int buildingId) override { requests.push_back({"upgrade", buildingId}); }
  void requestUpgradeSpeedUp(int buildingId) override {
    requests.push_back({"speedUp", buildingId});
  }
  void requestUpgradeBuildingImm(int buildingId) override {
    requests.push_back({"imm", buildingId});
  }
  void requestCancelUpgrade(int buildingId) override { requests.push_back({"cancel", buildingId}); }

  // The city of the login data: every building by id at its level; an upgrade whose end lies
  // after `now` runs for the rest of that time. Known buildings keep their name and records.
  void fill(const MSG_RESP_PLAYER_DATA_BUILD& city, int64_t now) {
    for (const auto& building : city.BuildDB) {
      Entry& entry = buildings[static_cast<int>(building.ID)];
      entry.level = building.Lvl;
      entry.type = building.BaseID;
      entry.upgradeLeftTime = building.UpgradeEndTime > now ? building.UpgradeEndTime - now : 0;
    }
  }

  std::map<int, Entry> buildings;  // by building id
  int farmers = 1;
  std::vector<Request> requests;
  std::map<int, std::string> typeNames;  // by building type
  std::array<std::optional<StatueInfo>, 3> statues;  // slots 1 to 3

 private:
  const Entry* find(int buildingId) const {
    auto found = buildings.find(buildingId);
    return found == buildings.end() ? nullptr : &found->second;
  }

  class Building final : public NativeBuilding {
   public:
    Building(int id, Entry entry) : id_(id), entry_(std::move(entry)) {}
    int getBuildingId() const override { return id_; }
    int getBuildingLevel() const override { return entry_.level; }
    StaticRecordPtr getBuildingLvlRecord() const override { return entry_.levelRecord; }
    int getReserved() const override { return entry_.reserved; }
    std::vector<BuildingUnlockInfo> getUnlockInfo() const override { return entry_.unlockInfo; }

   private:
    int id_;
    Entry entry_;
  };
};
