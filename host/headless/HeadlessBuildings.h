#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/headless/HeadlessBroadcasts.h"

// The player's city in the headless host, kept as a native host keeps it: the buildings of the
// login data, each with its name and the record of its level from the static tables, and the
// builders of the base data. The city's requests go to the game server as host records, and the
// host applies their answers (see HeadlessHost) before the client's handlers see them. A running
// upgrade ends at a server time, so its time left follows the server clock; an upgrade that
// completes fires BuildingLevel with the building's id. A building object is a view of its
// entry: what the client sets on it lands in the entry.
class HeadlessBuildings final : public BuildManager {
  class Building;

 public:
  // What the city reaches of the host.
  struct Services {
    NetWorker& net;
    StaticDataManager& statics;
    MapResumeManager& texts;
    HeadlessBroadcasts& broadcasts;
    std::function<int64_t()> clock;  // server seconds
  };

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
    int64_t upgradeEndTime{};     // server time the running upgrade ends; 0 when none runs
    int64_t upgradeNeedsTime{};   // seconds the upgrade from the current level takes
    double reserved{};  // produced, not collected
    int64_t opTime{};   // server time of the last pickup
    std::vector<BuildingUnlockInfo> unlockInfo;
    ViewLink view;
  };

  explicit HeadlessBuildings(Services services) : services_(std::move(services)) {}
  HeadlessBuildings(const HeadlessBuildings&) = delete;  // its building views refer to it
  HeadlessBuildings& operator=(const HeadlessBuildings&) = delete;

  std::shared_ptr<NativeBuilding> getBuilding(int buildingId) override;
  int getBuildingInfoSize() override { return static_cast<int>(buildings.size()); }
  std::shared_ptr<const NativeBuilding> getBuildingByIndx(int index) override;
  int getBuildingLevel(int buildingId) override;
  int getBuildingType(int buildingId) override;
  std::string getBuildingName(int buildingId) override;
  int getMaxBuildingLevelByType(int type) override;
  // The name of the static record of that building kind.
  std::string getBuildingNameByType(int type) override;
  int64_t getBuildingUpgradeLeftTime(int buildingId) override;
  int64_t getBuildingUpgradeNeedsTime(int buildingId) override;
  // "<seconds>s": the headless host has no clock format of its own.
  std::string getLeftTimeDesc(int buildingId) override {
    return std::to_string(getBuildingUpgradeLeftTime(buildingId)) + "s";
  }
  int getUpgradingNums() override;
  int getFarmers() override { return farmers; }
  int getMinLeftTimeBuildingId() override;
  void requestUpgrade(int buildingId) override;
  void requestUpgradeSpeedUp(int buildingId) override;
  void requestUpgradeBuildingImm(int buildingId) override;
  void requestCancelUpgrade(int buildingId) override;
  // Only the answer to an activation sent and not yet answered counts.
  void requestActive(int buildingId) override;

  std::optional<StatueInfo> getUseingStatueInfo(int pos) override;
  std::optional<StatueInfo> getNoUseStatueInfo() override { return statueAt(0); }
  int getUseingStatuNum() override;
  int getMyEnergy() override { return energy; }
  // The energy of the placed statues, each its level-1 record's.
  void refreshEnergy() override;
  void removeStatueByPos(int pos) override;
  bool canBuildingUpgradeSpeedUp(int buildingId) override { return getBuildingUpgradeLeftTime(buildingId) > 0; }

  // --- What the host applies of the game server's messages ---

  // The city of the login data: every building by id at its level, with its name and level
  // record; an upgrade whose end lies ahead runs until then.
  void fill(const MSG_RESP_PLAYER_DATA_BUILD& city);
  // Ret 0: the building stands in the city as its record says; a refusal changes nothing.
  void activated(const MSG_RESP_BUILD_ACTIVE& answer);
  // Ret 0: the building's upgrade runs until `endTime`.
  void upgradeStarted(uint8_t ret, uint32_t buildingId, int64_t endTime);
  // A running upgrade paid for, an instant upgrade, an upgrade whose time ran out: the building
  // stands at its next level (the completion names it); refusals and unknown buildings change
  // nothing.
  void upgradeSpedUp(const MSG_RESP_BUILD_UPGRADE_SPEEDUP& answer);
  void upgradedAtOnce(const MSG_RESP_BUILD_UPGRADE_IMM& answer);
  void upgradeCompleted(const MSG_RESP_BUILD_UPGRADE_COMPLETE& answer);
  // The building's upgrade stopped.
  void upgradeCancelled(const MSG_RESP_BUILD_UPGRADE_CANCEL& answer);

  // The statues, from the answers to the statue requests. The answers name little, so the host
  // reads the statue created from the request it saw sent. A statue created is the unplaced one
  // (slot 0), with its bonus from its level-1 record, and stands in the city as a building whose
  // build ends after that record's time; a cancel takes both away, a paid finish ends the build,
  // a statue placed moves to its slot, one recycled leaves the list and the city. Refusals change
  // nothing.
  void statueAsked(const HostRequestRecord& sent);
  void statueCreated(const MSG_RESP_STATUE_CREATE& answer);
  void statueBuildCancelled(const MSG_RESP_STATUE_CREATE_CANCEL& answer);
  void statueBuildFinished(const MSG_RESP_STATUE_CREATE_SPEEDUP& answer);
  void statuePlaced(const MSG_RESP_STATUE_PLACE& answer);
  void statueRecycled(const MSG_RESP_STATUE_PICKUP& answer);

  std::map<int, Entry> buildings;  // by building id
  int farmers = 1;
  std::vector<StatueInfo> statues;
  int energy = 0;

 private:
  const Entry* find(int buildingId) const {
    auto found = buildings.find(buildingId);
    return found == buildings.end() ? nullptr : &found->second;
  }
  Entry* find(int buildingId) {
    auto found = buildings.find(buildingId);
    return found == buildings.end() ? nullptr : &found->second;
  }
  std::optional<StatueInfo> statueAt(int pos) const;
  void removeStatue(int pos);
  // Name, level record and upgrade time of the entry's kind and level, from the static tables;
  // a kind they do not know keeps what it has.
  void describe(Entry& entry) const;
  // The building at `level`, its upgrade over.
  void standAt(int buildingId, int level);
  template <class Record>
  void send(Record record) {
    record.SeqID = services_.net.getSeqID();
    services_.net.SendMsg(HostRequestRecord{record}, false);
  }

  Services services_;
  std::set<int> awaitingActive_;  // buildings whose activation was sent and not yet answered
  int askedStatue_ = 0;           // the statue of the create request not yet answered
  std::map<int, std::shared_ptr<Building>> views_;  // made once per building, as a host keeps them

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
      if (Entry* e = live()) e->upgradeEndTime = serverTime;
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
