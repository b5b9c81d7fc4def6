/*
 * Stores the login soldier record and answers look-ups from the stored lists, with null or nullopt
 * for an id not held; names come from the static records instead.
 */
#include "src/ModelManager/SoldierManager.h"

#include "host/StaticDataManager.h"
#include "host/Texts.h"

CLIENT_MODULE(SoldierManager, "src/ModelManager/SoldierManager");

SoldierManager& SoldierManager_getModule() {
  return ModuleTable::instance().access<SoldierManager>("src/ModelManager/SoldierManager");
}

void SoldierManager::setSoldierInfo(const MSG_RESP_PLAYER_DATA_SOLDIER& record) {
  lastUpgradeId = record.Soldier_Upgrade_BaseID;
  lastUpgradeEndTime = record.Soldier_Upgrade_EndTime;
  // The count is the record's Len, not the size of soldiersInfo. addSoldierInfo appends and leaves
  // the count alone, so two fills with Len 2 and two soldiers each end with a count of 2 and a
  // list of 4.
  soldierNums = record.Len;
  for (const auto& soldier : record.SoldierDB) addSoldierInfo({soldier.BaseID, soldier.Lvl});
}

std::optional<std::string> SoldierManager::getSoldierName(int soldierId) const {
  StaticRecordPtr record = StaticDataManager::instance().getSoldierInfo(soldierId);
  if (!record) return std::nullopt;
  return MapResumeManager::instance().getContent(static_cast<int>(record->getInt("nameId")));
}

const SoldierManager::Soldier* SoldierManager::getSoldierInfo(int soldierId) const {
  for (const Soldier& soldier : soldiersInfo) {
    if (soldier.BaseID == soldierId) return &soldier;
  }
  return nullptr;
}

std::optional<int> SoldierManager::getSoldierLevel(int soldierId) const {
  const Soldier* soldier = getSoldierInfo(soldierId);
  return soldier ? std::optional<int>(soldier->Lvl) : std::nullopt;
}

const SoldierManager::Group* SoldierManager::getGroupInfo(int soldierId) const {
  for (const Group& group : groupsInfo) {
    // BuildID takes no part in the match.
    if (group.BaseID == soldierId) return &group;
  }
  return nullptr;
}
