#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "src/Runtime/ModuleTable.h"

// The older soldier model: the soldiers of the login soldier record with their levels, the
// soldier groups, both counts, and the one soldier upgrade that may be running. No screen reads
// it; look-ups by id give the first matching entry.
class SoldierManager final : public Module {
 public:
  struct Soldier {
    int BaseID{};
    int Lvl{};
  };
  struct Group {
    int BuildID{};
    int BaseID{};
    int Num{};
  };

  // The login fill. The login record carries no groups, so the group count and list stay as
  // they are; earlier entries are kept.
  void setSoldierInfo(const MSG_RESP_PLAYER_DATA_SOLDIER& record);
  // The text of the static soldier record's nameId; none without a record.
  std::optional<std::string> getSoldierName(int soldierId) const;

  void setSoldierNums(int n) { soldierNums = n; }
  int getSoldierNums() const { return soldierNums; }
  void addSoldierNums(int n = 1) { soldierNums += n; }
  void setGroupNums(int n) { groupNums = n; }
  int getGroupNums() const { return groupNums; }
  void addGroupNums(int n = 1) { groupNums += n; }
  void setSoldierUpgradeId(int id) { lastUpgradeId = id; }
  int getSoldierUpgradeId() const { return lastUpgradeId; }
  void setSoldierUpgradeEndTime(int64_t t) { lastUpgradeEndTime = t; }
  int64_t getSoldierUpgradeEndTime() const { return lastUpgradeEndTime; }

  void addSoldierInfo(const Soldier& soldier) { soldiersInfo.push_back(soldier); }
  const Soldier* getSoldierInfo(int soldierId) const;
  const std::vector<Soldier>& getAllSoldiersInfo() const { return soldiersInfo; }
  std::optional<int> getSoldierLevel(int soldierId) const;
  void addGroupInfo(const Group& group) { groupsInfo.push_back(group); }
  const Group* getGroupInfo(int soldierId) const;
  const std::vector<Group>& getAllGroupsInfo() const { return groupsInfo; }

 private:
  int soldierNums = 0;
  int groupNums = 0;
  int lastUpgradeId = 0;
  int64_t lastUpgradeEndTime = 0;
  std::vector<Soldier> soldiersInfo;
  std::vector<Group> groupsInfo;
};

SoldierManager& SoldierManager_getModule();
