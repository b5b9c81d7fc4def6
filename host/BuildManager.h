#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostSingleton.h"
#include "host/StaticDataManager.h"

// One thing the next level of a building unlocks: an eUnlockInfoType_* kind and its id.
struct BuildingUnlockInfo {
  int infoType{};
  int id{};
};

// One building of the player's city.
class NativeBuilding {
 public:
  virtual ~NativeBuilding() = default;
  virtual int getBuildingId() const = 0;
  virtual int getBuildingLevel() const = 0;
  // The level record of its current level (costs of the next upgrade in `vecConsume`), or
  // nullptr when the static data has none.
  virtual StaticRecordPtr getBuildingLvlRecord() const = 0;
  // What it produced and the player has not collected yet, and the server time of the last
  // pickup.
  virtual double getReserved() const = 0;
  virtual void setReserved(double amount) = 0;
  virtual int64_t getOpTime() const = 0;
  virtual void setOpTime(int64_t serverTime) = 0;
  // The server time its running upgrade (or a statue's build) ends; 0 ends it now.
  virtual void setUpgradeEndTime(int64_t serverTime) = 0;
  // What its next level unlocks, in order.
  virtual std::vector<BuildingUnlockInfo> getUnlockInfo() const = 0;
};

// A statue of the player: Pos 0 is the one not placed yet, 1 to 3 a slot; attValue is the bonus
// of attribute attType in hundredths of a percent.
struct StatueInfo {
  int Pos{};
  int BaseID{};
  int attType{};
  int attValue{};
};

// The host's city: the player's buildings by id (E_BuildID_*) and its builders.
class BuildManager : public HostSingleton<BuildManager> {
 public:
  virtual ~BuildManager() = default;
  // The building, or nullptr when the city has none of that id.
  virtual std::shared_ptr<NativeBuilding> getBuilding(int buildingId) = 0;
  // The buildings one by one, from 0; nullptr past the last.
  virtual int getBuildingInfoSize() = 0;
  virtual std::shared_ptr<const NativeBuilding> getBuildingByIndx(int index) = 0;
  virtual int getBuildingLevel(int buildingId) = 0;  // 0 while not built
  // The building's type, which names its icon.
  virtual int getBuildingType(int buildingId) = 0;
  virtual std::string getBuildingName(int buildingId) = 0;
  // The highest level among the player's buildings of a type; 0 when he has none.
  virtual int getMaxBuildingLevelByType(int type) = 0;
  virtual std::string getBuildingNameByType(int type) = 0;

  // Seconds until the building's running upgrade ends (0 when none runs), and the seconds its
  // next upgrade takes.
  virtual int64_t getBuildingUpgradeLeftTime(int buildingId) = 0;
  virtual int64_t getBuildingUpgradeNeedsTime(int buildingId) = 0;
  virtual std::string getLeftTimeDesc(int buildingId) = 0;  // the time left as text
  // Builders at work, the builders the player has, and the building whose running upgrade
  // ends first (0 when none runs).
  virtual int getUpgradingNums() = 0;
  virtual int getFarmers() = 0;
  virtual int getMinLeftTimeBuildingId() = 0;

  // Requests of the upgrade, the paid finish of a running upgrade and the instant paid
  // upgrade; the host applies the server's answer.
  virtual void requestUpgrade(int buildingId) = 0;
  virtual void requestUpgradeSpeedUp(int buildingId) = 0;
  virtual void requestUpgradeBuildingImm(int buildingId) = 0;
  virtual void requestCancelUpgrade(int buildingId) = 0;
  // Asks the server to activate a building whose unlock conditions are met.
  virtual void requestActive(int buildingId) = 0;

  // The older records of the building mirror: a building's static record, and the level record
  // of a building kind whose text lists `consume` ("type:subType:amount:flag" entries joined by
  // "#") and `limit` ("kind:level" entries joined by "#") give an upgrade's costs and
  // prerequisites.
  StaticRecordPtr getBuildInfo(int id) { return StaticDataManager::instance().getBuildInfo(id); }
  StaticRecordPtr getBuildLvlInfo(int kind, int level) {
    return StaticDataManager::instance().getLevelRecord("buildingLvl", kind, level);
  }
  // Statues: the one in slot pos (1 to 3), none for an empty slot; the one not placed yet; how
  // many stand in slots.
  virtual std::optional<StatueInfo> getUseingStatueInfo(int pos) = 0;
  virtual std::optional<StatueInfo> getNoUseStatueInfo() = 0;
  virtual int getUseingStatuNum() = 0;
  // The statue energy, recomputed by refreshEnergy; the statue of a slot leaves the list.
  virtual int getMyEnergy() = 0;
  virtual void refreshEnergy() = 0;
  virtual void removeStatueByPos(int pos) = 0;
  // Whether the running build of the building (a statue) may be finished at once for diamonds.
  virtual bool canBuildingUpgradeSpeedUp(int buildingId) = 0;
};
