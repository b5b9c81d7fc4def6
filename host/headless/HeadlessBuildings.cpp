/*
 * Holds the player's city as building entries by id plus a list of statues, and answers the
 * client's queries from them. Requests go out through the net worker and leave the entries as they
 * are; the handlers of the server's answers change them later. An upgrade is stored as its end
 * time, so whether it runs is decided by comparing with the server clock at each query. A statue
 * under construction lives in both collections, as position 0 in the list and as a building under
 * its base id, and the two must be kept in step.
 */
#include "host/headless/HeadlessBuildings.h"

#include <utility>

#include <algorithm>
#include <iterator>

#include "host/HostConstants.h"
#include "host/headless/ServerSeconds.h"

// Returns null for a building the city lacks. The view is made on first use and kept in views_
// even after its entry is erased, so a building that comes back under the same id gets the same
// object, tied to the new entry.
std::shared_ptr<NativeBuilding> HeadlessBuildings::getBuilding(int buildingId) {
  Entry* entry = find(buildingId);
  if (entry == nullptr) return nullptr;
  if (!entry->view.view_) {
    std::shared_ptr<Building>& view = views_[buildingId];
    if (!view) view = std::make_shared<Building>(*this, buildingId);
    view->tie(*entry);
  }
  return entry->view.view_;
}

// The index counts buildings in ascending id order, so it shifts when a building with a lower id
// is added or removed.
std::shared_ptr<const NativeBuilding> HeadlessBuildings::getBuildingByIndx(int index) {
  if (index < 0 || index >= getBuildingInfoSize()) return nullptr;
  return getBuilding(std::next(buildings.begin(), index)->first);
}

int HeadlessBuildings::getBuildingLevel(int buildingId) {
  const Entry* entry = find(buildingId);
  return entry == nullptr ? 0 : entry->level;
}

int HeadlessBuildings::getBuildingType(int buildingId) {
  const Entry* entry = find(buildingId);
  return entry == nullptr ? 0 : entry->type;
}

std::string HeadlessBuildings::getBuildingName(int buildingId) {
  const Entry* entry = find(buildingId);
  return entry == nullptr ? std::string{} : entry->name;
}

int HeadlessBuildings::getMaxBuildingLevelByType(int type) {
  int highest = 0;
  for (const auto& [id, entry] : buildings) {
    if (entry.type == type) highest = std::max(highest, entry.level);
  }
  return highest;
}

std::string HeadlessBuildings::getBuildingNameByType(int type) {
  const StaticRecordPtr record = services_.statics.getBuildInfo(type);
  return record ? services_.texts.getContent(static_cast<int>(record->getInt("name"))) : std::string{};
}

int64_t HeadlessBuildings::getBuildingUpgradeLeftTime(int buildingId) {
  const Entry* entry = find(buildingId);
  if (entry == nullptr) return 0;
  return secondsLeft(entry->upgradeEndTime, services_.clock());
}

int64_t HeadlessBuildings::getBuildingUpgradeNeedsTime(int buildingId) {
  const Entry* entry = find(buildingId);
  return entry == nullptr ? 0 : entry->upgradeNeedsTime;
}

// An upgrade ending exactly now no longer counts: at clock 100, end times 0, 100 and 130 give 1.
int HeadlessBuildings::getUpgradingNums() {
  const int64_t now = services_.clock();
  return static_cast<int>(
      std::count_if(buildings.begin(), buildings.end(), [now](const auto& b) { return b.second.upgradeEndTime > now; }));
}

// Here 0 means that nothing is upgrading. At clock 100, end times 90, 150 and 130 select the third
// building, as the first has already ended; on a tie the lowest id wins.
int HeadlessBuildings::getMinLeftTimeBuildingId() {
  const int64_t now = services_.clock();
  int first = 0;
  int64_t soonest = 0;
  for (const auto& [id, entry] : buildings) {
    if (entry.upgradeEndTime > now && (first == 0 || entry.upgradeEndTime < soonest)) {
      first = id;
      soonest = entry.upgradeEndTime;
    }
  }
  return first;
}

void HeadlessBuildings::requestUpgrade(int buildingId) {
  send(MSG_REQUEST_BUILD_UPGRADE{.ID = static_cast<uint32_t>(buildingId)});
}

void HeadlessBuildings::requestUpgradeSpeedUp(int buildingId) {
  send(MSG_REQUEST_BUILD_UPGRADE_SPEEDUP{.ID = static_cast<uint32_t>(buildingId)});
}

void HeadlessBuildings::requestUpgradeBuildingImm(int buildingId) {
  send(MSG_REQUEST_BUILD_UPGRADE_IMM{.ID = static_cast<uint32_t>(buildingId)});
}

void HeadlessBuildings::requestCancelUpgrade(int buildingId) {
  send(MSG_REQUEST_BUILD_UPGRADE_CANCEL{.ID = static_cast<uint32_t>(buildingId)});
}

void HeadlessBuildings::requestActive(int buildingId) {
  // Noted before sending, so that the answer finds the id waiting however soon it arrives.
  awaitingActive_.insert(buildingId);
  send(MSG_REQUEST_BUILD_ACTIVE{.ID = static_cast<uint32_t>(buildingId)});
}

std::optional<StatueInfo> HeadlessBuildings::getUseingStatueInfo(int pos) {
  // Position 0 marks the unplaced statue, which getNoUseStatueInfo returns instead.
  if (pos < 1) return std::nullopt;
  return statueAt(pos);
}

int HeadlessBuildings::getUseingStatuNum() {
  return static_cast<int>(std::count_if(statues.begin(), statues.end(), [](const StatueInfo& s) { return s.Pos > 0; }));
}

void HeadlessBuildings::removeStatueByPos(int pos) {
  std::erase_if(statues, [pos](const StatueInfo& s) { return s.Pos == pos; });
}

void HeadlessBuildings::refreshEnergy() {
  // Summed afresh from the list, so repeated calls do not add up. The unplaced statue gives
  // nothing.
  energy = 0;
  for (const StatueInfo& statue : statues) {
    const StaticRecordPtr level = statue.Pos > 0 ? services_.statics.getBuildLvlInfo(statue.BaseID, 1) : nullptr;
    if (level) energy += static_cast<int>(level->getInt("energy"));
  }
}

void HeadlessBuildings::statueAsked(const HostRequestRecord& sent) {
  // The pointer form of any_cast yields null for any other record type, so unrelated requests
  // leave the remembered statue alone.
  if (const auto* create = std::any_cast<MSG_REQUEST_STATUE_CREATE>(&sent.record)) askedStatue_ = create->BaseID;
}

void HeadlessBuildings::statueCreated(const MSG_RESP_STATUE_CREATE& answer) {
  // Taking the id also clears it, whether the answer is a success or a refusal. A second answer
  // with no new request then finds 0 and changes nothing.
  const int statue = std::exchange(askedStatue_, 0);
  const StaticRecordPtr level = statue == 0 ? nullptr : services_.statics.getBuildLvlInfo(statue, 1);
  if (answer.Ret != 0 || !level) return;
  // Must come before the new building is entered: if the old unplaced statue has the same base id,
  // removing it afterwards would erase the new entry.
  removeStatue(0);
  StatueInfo created{.Pos = 0, .BaseID = statue};
  // The bonus is the first attribute of the level record.
  const auto bonuses = level->getList("vecValue1");
  if (const auto bonus = bonuses && bonuses->getSize() > 0 ? bonuses->at(0) : nullptr) {
    created.attType = static_cast<int>(bonus->getInt("resourceType"));
    created.attValue = static_cast<int>(bonus->getInt("nums"));
  }
  statues.push_back(created);
  Entry& entry = buildings[statue];
  entry.type = statue;
  entry.level = 1;
  describe(entry);
  // With the clock at 1000 and a record time of 60, the build ends at 1060. describe has just
  // looked up the same level-1 record that was checked above.
  entry.upgradeEndTime = services_.clock() + entry.levelRecord->getInt("time");
}

void HeadlessBuildings::statueBuildCancelled(const MSG_RESP_STATUE_CREATE_CANCEL& answer) {
  if (answer.Ret == 0) removeStatue(0);
}

void HeadlessBuildings::statueBuildFinished(const MSG_RESP_STATUE_CREATE_SPEEDUP& answer) {
  const auto unplaced = statueAt(0);
  if (answer.Ret != 0 || !unplaced) return;
  // Ends the build only; the statue stays at position 0 until it is placed.
  if (Entry* entry = find(unplaced->BaseID)) entry->upgradeEndTime = 0;
}

void HeadlessBuildings::statuePlaced(const MSG_RESP_STATUE_PLACE& answer) {
  // Placed statues use positions 1 to 3, and an occupied one is refused so that no two statues
  // share it.
  if (answer.Pos < 1 || answer.Pos > 3 || statueAt(answer.Pos)) return;
  for (StatueInfo& statue : statues) {
    if (statue.Pos == 0) statue.Pos = answer.Pos;
  }
  refreshEnergy();
}

void HeadlessBuildings::statueRecycled(const MSG_RESP_STATUE_PICKUP& answer) {
  if (answer.Pos > 3) return;
  removeStatue(answer.Pos);
  refreshEnergy();
}

void HeadlessBuildings::removeStatue(int pos) {
  // The building goes first, because its id can be read only while the statue is still in the
  // list. Erasing the entry also unties its view, which then reads as empty.
  if (const auto statue = statueAt(pos)) buildings.erase(statue->BaseID);
  removeStatueByPos(pos);
}

std::optional<StatueInfo> HeadlessBuildings::statueAt(int pos) const {
  for (const StatueInfo& statue : statues) {
    if (statue.Pos == pos) return statue;
  }
  return std::nullopt;
}

void HeadlessBuildings::describe(Entry& entry) const {
  if (const StaticRecordPtr record = services_.statics.getBuildInfo(entry.type)) {
    entry.name = services_.texts.getContent(static_cast<int>(record->getInt("name")));
  }
  // Unlike the name, these two are replaced even when no record is found, and become null and 0.
  entry.levelRecord = services_.statics.getBuildLvlInfo(entry.type, entry.level);
  entry.upgradeNeedsTime = entry.levelRecord ? entry.levelRecord->getInt("time") : 0;
}

void HeadlessBuildings::fill(const MSG_RESP_PLAYER_DATA_BUILD& city) {
  for (const auto& building : city.BuildDB) {
    // Existing entries are updated in place and buildings absent from the message stay, which lets
    // activated pass a single building through here.
    Entry& entry = buildings[static_cast<int>(building.ID)];
    entry.level = building.Lvl;
    entry.type = building.BaseID;
    entry.upgradeEndTime = building.UpgradeEndTime;
    entry.opTime = building.OpTime;
    entry.reserved = building.Value;
    describe(entry);
  }
}

void HeadlessBuildings::activated(const MSG_RESP_BUILD_ACTIVE& answer) {
  // The erase runs first, so a refusal also ends the wait, and an answer nobody waits for is
  // dropped.
  if (awaitingActive_.erase(static_cast<int>(answer.BuildDB.ID)) == 0 || answer.Ret != 0) return;
  fill(MSG_RESP_PLAYER_DATA_BUILD{.Len = 1, .BuildDB = {answer.BuildDB}});
}

void HeadlessBuildings::upgradeStarted(uint8_t ret, uint32_t buildingId, int64_t endTime) {
  Entry* entry = find(static_cast<int>(buildingId));
  if (ret != 0 || entry == nullptr) return;
  // The level stays as it is until standAt raises it.
  entry->upgradeEndTime = endTime;
}

void HeadlessBuildings::standAt(int buildingId, int level) {
  Entry* entry = find(buildingId);
  if (entry == nullptr) return;
  entry->level = level;
  entry->upgradeEndTime = 0;
  // describe reads the level set above, so it has to follow it. The broadcast comes last so that
  // handlers see the finished entry.
  describe(*entry);
  services_.broadcasts.fire(EBroadCastType_BuildingLevel, buildingId);
}

void HeadlessBuildings::upgradeSpedUp(const MSG_RESP_BUILD_UPGRADE_SPEEDUP& answer) {
  if (answer.Ret != 0) return;
  // A building at level 3 moves to 4. An unknown one reads as level 0, but standAt then finds no
  // entry and does nothing.
  standAt(static_cast<int>(answer.ID), getBuildingLevel(static_cast<int>(answer.ID)) + 1);
}

void HeadlessBuildings::upgradedAtOnce(const MSG_RESP_BUILD_UPGRADE_IMM& answer) {
  standAt(static_cast<int>(answer.ID), getBuildingLevel(static_cast<int>(answer.ID)) + 1);
}

void HeadlessBuildings::upgradeCompleted(const MSG_RESP_BUILD_UPGRADE_COMPLETE& answer) {
  // The level comes from the answer rather than from counting up, so a repeated completion does
  // not raise it twice.
  standAt(static_cast<int>(answer.ID), answer.Lvl);
}

void HeadlessBuildings::upgradeCancelled(const MSG_RESP_BUILD_UPGRADE_CANCEL& answer) {
  if (Entry* entry = find(static_cast<int>(answer.ID))) entry->upgradeEndTime = 0;
}
