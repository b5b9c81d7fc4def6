#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/HostRecords.h"

// The player's city in the headless host, as tests set it. A building upgrades while its
// `upgradeLeftTime` is above 0; the builders at work and the upgrade that ends first follow
// from those times. Requests are recorded, not applied; an activation is also handed to
// `sendActive` (the host's network), and its answer lands in the city through `activated`. A
// building object is a view of its entry: what the client sets on it lands in the entry.
class HeadlessBuildings final : public BuildManager {
  class Building;

 public:
  // Ties an entry to the building view that reads it, so that the view reaches its entry without
  // a search and hears when the entry goes. A copy of an entry is tied to no view; an entry
  // assigned over keeps its own view.
  class ViewLink {
   public:
    ViewLink() = default;
    ViewLink(const ViewLink&) {}
    ViewLink& operator=(const ViewLink&) { return *this; }
    ~ViewLink();

   private:
    friend class HeadlessBuildings;
    std::shared_ptr<Building> view_;
  };
  struct Entry {
    int level{};
    int type{};
    std::string name;
    StaticRecordPtr levelRecord;  // of the current level
    int64_t upgradeLeftTime{};
    int64_t upgradeNeedsTime{};
    double reserved{};  // produced, not collected
    int64_t opTime{};   // server time of the last pickup
    std::vector<BuildingUnlockInfo> unlockInfo;
    ViewLink view;
  };
  struct Request {
    std::string kind;  // "upgrade", "speedUp", "imm" or "cancel"
    int buildingId{};
    friend bool operator==(const Request&, const Request&) = default;
  };

  HeadlessBuildings() = default;
  HeadlessBuildings(const HeadlessBuildings&) = delete;  // its building views refer to it
  HeadlessBuildings& operator=(const HeadlessBuildings&) = delete;

  std::shared_ptr<NativeBuilding> getBuilding(int buildingId) override {
    auto found = buildings.find(buildingId);
    if (found == buildings.end()) return nullptr;
    Entry& entry = found->second;
    if (!entry.view.view_) {
      std::shared_ptr<Building>& view = views_[buildingId];
      if (!view) view = std::make_shared<Building>(*this, buildingId);
      view->tie(entry);
    }
    return entry.view.view_;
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
  void requestActive(int buildingId) override {
    requests.push_back({"active", buildingId});
    if (sendActive) {
      awaitingActive_.insert(buildingId);
      sendActive(buildingId);
    }
  }

  std::optional<StatueInfo> getUseingStatueInfo(int pos) override {
    if (pos < 1) return std::nullopt;
    return statueAt(pos);
  }
  std::optional<StatueInfo> getNoUseStatueInfo() override { return statueAt(0); }
  int getUseingStatuNum() override {
    return static_cast<int>(std::count_if(statues.begin(), statues.end(), [](const StatueInfo& s) { return s.Pos > 0; }));
  }
  int getMyEnergy() override { return energy; }
  void refreshEnergy() override { ++energyRefreshes; }
  void removeStatueByPos(int pos) override {
    std::erase_if(statues, [pos](const StatueInfo& s) { return s.Pos == pos; });
  }
  bool canBuildingUpgradeSpeedUp(int buildingId) override { return getBuildingUpgradeLeftTime(buildingId) > 0; }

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

  // The answer to an activation: with Ret 0 the building stands in the city as its record
  // says; a refusal changes nothing.
  // Only the answer to an activation sent and not yet answered counts; any other is ignored.
  void activated(const MSG_RESP_BUILD_ACTIVE& answer, int64_t now) {
    if (awaitingActive_.erase(static_cast<int>(answer.BuildDB.ID)) == 0 || answer.Ret != 0) return;
    fill(MSG_RESP_PLAYER_DATA_BUILD{.Len = 1, .BuildDB = {answer.BuildDB}}, now);
  }

  std::map<int, Entry> buildings;  // by building id
  int farmers = 1;
  std::vector<Request> requests;
  std::vector<StatueInfo> statues;
  int energy = 0;
  int energyRefreshes = 0;
  std::function<int64_t()> clock = [] { return int64_t{0}; };  // server seconds
  std::function<void(int)> sendActive;  // unset: activations are only recorded
  std::map<int, std::string> typeNames;  // by building type

 private:
  const Entry* find(int buildingId) const {
    auto found = buildings.find(buildingId);
    return found == buildings.end() ? nullptr : &found->second;
  }
  std::set<int> awaitingActive_;  // buildings whose activation was sent and not yet answered
  std::map<int, std::shared_ptr<Building>> views_;  // made once per building, as a host keeps them

  std::optional<StatueInfo> statueAt(int pos) const {
    for (const StatueInfo& statue : statues) {
      if (statue.Pos == pos) return statue;
    }
    return std::nullopt;
  }

  // Reads and writes its entry; a building the city lost reads as empty and takes nothing.
  class Building final : public NativeBuilding {
   public:
    Building(HeadlessBuildings& city, int id) : city_(city), id_(id) {}
    ~Building() override { untie(); }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;
    void tie(Entry& entry) const {
      untie();
      entry_ = &entry;
      entry.view.view_ = city_.views_.at(id_);
    }
    // The view goes: its entry no longer holds it.
    void untie() const {
      if (entry_ != nullptr) entry_->view.view_.reset();
      entry_ = nullptr;
    }
    int getBuildingId() const override { return id_; }
    int getBuildingLevel() const override { return entry().level; }
    StaticRecordPtr getBuildingLvlRecord() const override { return entry().levelRecord; }
    double getReserved() const override { return entry().reserved; }
    void setReserved(double amount) override {
      if (Entry* e = live()) e->reserved = amount;
    }
    int64_t getOpTime() const override { return entry().opTime; }
    void setOpTime(int64_t serverTime) override {
      if (Entry* e = live()) e->opTime = serverTime;
    }
    std::vector<BuildingUnlockInfo> getUnlockInfo() const override { return entry().unlockInfo; }
    void setUpgradeEndTime(int64_t serverTime) override {
      Entry* e = live();
      if (e == nullptr) return;
      const int64_t now = city_.clock();
      e->upgradeLeftTime = serverTime > now ? serverTime - now : 0;
    }

   private:
    friend class ViewLink;
    const Entry& entry() const {
      static const Entry kGone{};
      const Entry* e = live();
      return e == nullptr ? kGone : *e;
    }
    // Its entry, tied again when the city has one for its id after the tied one went.
    Entry* live() const {
      if (entry_ != nullptr) return entry_;
      auto found = city_.buildings.find(id_);
      if (found == city_.buildings.end()) return nullptr;
      tie(found->second);
      return entry_;
    }
    HeadlessBuildings& city_;
    int id_;
    mutable Entry* entry_ = nullptr;  // set while tied
  };
};

inline HeadlessBuildings::ViewLink::~ViewLink() {
  if (view_) view_->entry_ = nullptr;
}
