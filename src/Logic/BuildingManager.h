#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "host/Message.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// A client-side copy of the player's building records, with its own requests, two
// affordability tests and an event on the client's bus (src/Broadcast) per change: kind
// eventType::buildingEvent (+ the building id for one building's events), a state code below as
// sub-key, then the arguments. The city's live state is the host's BuildManager; no screen reads
// this mirror and nothing in the client loads it.
//
// The upgrade, speed-up and upgrade-complete answers belong to the upgrade requests of the
// upgrade dialog: the mirror binds none of them and receives them through
// BuildingManager_receiveUpgradeReply, which the answers' owner calls after its own handling.
class BuildingManager final : public Module {
 public:
  using BuildDB = MSG_RESP_PLAYER_DATA_BUILD::Building;
  using Arguments = std::vector<std::any>;

  static constexpr int buildingStateActive = 1, buildingStateActiviting = 2, buildingStateActiveEnd = 3,
                       buildingStateActiveFailed = 4, buildingStateUpgrade = 11, buildingStateUpgrading = 12,
                       buildingStateUpgradeEnd = 13, buildingStateUpgradeFailed = 14, buildingStateDowngrade = 21,
                       buildingStateDowngrading = 22, buildingStateDowngradeEnd = 23,
                       buildingStateDowngradeFailed = 24, buildingStateInfoChanged = 30;

  // Binds the activate, activate-complete and add-builder answers to BuildingManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  void setBuildingsInfo(const std::vector<BuildDB>& records, int state = buildingStateInfoChanged,
                        const Arguments& arguments = {});
  // Copies a record with a BaseID above 0 under its BaseID and announces it to that building's
  // listeners; any other record is ignored.
  void setBuildingInfo(const BuildDB& record, int state = buildingStateInfoChanged, const Arguments& arguments = {});
  std::optional<BuildDB> getBuildingInfo(int id) const;

  StaticRecordPtr getBuildingRecord(int id) const;
  // The older level record of the mirrored kind and level (text lists `consume` and `limit`).
  StaticRecordPtr getBuildingLevelRecord(int id) const;
  std::optional<std::string> getBuildingName(int id) const;
  int getBuildingType(int id) const;  // 0 without a static record

  int getBuildingLevel(int id) const;  // 0 without a copied record
  // The setters change only a copied record.
  void setBuildingLevel(int id, int level);
  std::optional<int64_t> getBuildingUpgradeEndTime(int id) const;
  void setBuildingUpgradeEndTime(int id, int64_t time);
  // Seconds until the copied upgrade end, on the server clock; 0 once passed or with none
  // running, nothing without a record.
  std::optional<int64_t> getBuildingUpgradeLeftTime(int id) const;

  void buildingRequestActive(int id) const;
  void buildingRequestUpgrade(int id) const;
  void buildingRequestUpgradeSpeedUp(int id) const;
  void buildingRequestAddFarmer() const;

  // Whether the next upgrade's costs are affordable and its prerequisite buildings are at their
  // levels; false without the level record or with an entry that cannot be read (logged).
  bool canBuildingUpgrade(int id) const;
  // Whether the diamonds of the player mirror pay for finishing the running upgrade now.
  bool canBuildingUpgradeSpeedUp(int id) const;

  // BuildingManager_NetCallback: the mirror's own answers; other ids are ignored.
  void onMessage(int msgId, const Message& message);
  // The upgrade dialog's answers, as their owner passes them on; other ids are ignored.
  void onUpgradeReply(int msgId, const Message& message);

  std::map<int, BuildDB> buildingsInfo;  // by BaseID

 private:
  BuildDB* copied(int id);
  void upgradeEnded(int id, int level);
};

BuildingManager& BuildingManager_getModule();

// The upgrade dialog's handler passes every upgrade, speed-up and upgrade-complete answer on
// here; while the mirror is not loaded this does nothing (and does not load it).
void BuildingManager_receiveUpgradeReply(int msgId, const Message& message);
