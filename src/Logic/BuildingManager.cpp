/*
 * Mirrors building records by BaseID, sends building requests and turns server answers into events
 * on the client's bus. Activation and add-builder answers come in through onMessage; upgrade
 * answers are handed over by their owner and end in onUpgradeReply. Both paths change the mirror
 * first and announce afterwards, so listeners that query it see the new state. The affordability
 * tests combine the mirrored level with static records, the host's cost check and the player's
 * credit.
 */
#include "src/Logic/BuildingManager.h"

#include <charconv>
#include <string_view>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "src/Broadcast.h"
#include "src/Logic/AchievementManager.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/Codec.h"
#include "src/Msg/ReadAnswer.h"
#include "src/NetManager/NetManager.h"
#include "src/Player.h"
#include "src/ServerCalendar.h"
#include "src/Tools.h"
#include "src/UI/ConfirmPanel.h"

namespace {

constexpr const char* kPath = "src/Logic/BuildingManager";
constexpr const char* kNetCallback = "BuildingManager_NetCallback";
constexpr int kFarmerAddedText = 30009;
constexpr int kFarmerRefusedText = 30010;

void log(const std::string& line) { GameHost::instance().cclog("BuildingManager: " + line); }

// The building id is folded into kind by the callers: eventType::buildingEvent + 12 reaches the
// listeners of building 12, while the bare eventType::buildingEvent carries answers not addressed
// to one building's listeners.
void announce(int kind, int state, const BuildingManager::Arguments& arguments) {
  BroadCast_getModule().broadcastEvent(kind, state, arguments);
}

// The whole numbers of one entry of an older level record's list, or nothing when a field is
// not one.
std::optional<std::vector<int>> fieldsOf(const std::string& entry) {
  // "3:0:500:1" becomes {3, 0, 500, 1}. One bad field rejects the whole entry, so a caller never
  // works with numbers shifted out of their places.
  std::vector<int> numbers;
  for (const std::string& field : Tools_getModule().split2(entry, ":")) {
    int value = 0;
    const char* last = field.data() + field.size();
    auto [end, error] = std::from_chars(field.data(), last, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 without an
    // error; comparing end with last catches such leftovers. An empty field fails through error.
    if (error != std::errc{} || end != last) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

// The non-empty entries of a "#"-joined list.
std::vector<std::string> entriesOf(const std::string& list) {
  std::vector<std::string> entries;
  for (std::string& entry : Tools_getModule().split2(list, "#")) {
    // The entry is moved out of the split result, which is why the loop takes it by non-const
    // reference.
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

CLIENT_MODULE(BuildingManager, kPath);

BuildingManager& BuildingManager_getModule() { return ModuleTable::instance().access<BuildingManager>(kPath); }

void BuildingManager_receiveUpgradeReply(int msgId, const Message& message) {
  // The accessor would load the module on demand, so this test has to come before it.
  if (!ModuleTable::instance().isLoaded(kPath)) return;
  BuildingManager_getModule().onUpgradeReply(msgId, message);
}

bool BuildingManager::initialise() {
  for (int id : {_MSG_RESP_BUILD_ACTIVE, _MSG_RESP_BUILD_ACTIVE_COMPLETE, _MSG_RESP_FARMER_ADD}) {
    // These three ids are bound by callback name; defineGlobals supplies the function under that
    // same name.
    NetWorker::instance().RegisterMsgHandler(id, kNetCallback);
  }
  return true;
}

void BuildingManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    BuildingManager_getModule().onMessage(msgId, message);
  });
}

void BuildingManager::setBuildingsInfo(const std::vector<BuildDB>& records, int state, const Arguments& arguments) {
  // Each record is announced right after it is stored, so a listener called for an early record
  // may still find old data for later ones in the list.
  for (const BuildDB& record : records) setBuildingInfo(record, state, arguments);
}

void BuildingManager::setBuildingInfo(const BuildDB& record, int state, const Arguments& arguments) {
  if (record.BaseID == 0) return;  // unsigned on the wire: 0 is the only id not above 0
  // Replaces the whole record, including a level or end time set earlier through the setters.
  // Buildings absent from a batch keep their entries, since nothing here removes any.
  buildingsInfo[record.BaseID] = record;
  announce(eventType::buildingEvent + record.BaseID, state, arguments);
}

std::optional<BuildingManager::BuildDB> BuildingManager::getBuildingInfo(int id) const {
  auto found = buildingsInfo.find(id);
  if (found == buildingsInfo.end()) return std::nullopt;
  return found->second;
}

// Points into buildingsInfo for in-place changes, unlike getBuildingInfo, which hands out a copy.
// Null means no record was copied, and the setters then do nothing.
BuildingManager::BuildDB* BuildingManager::copied(int id) {
  auto found = buildingsInfo.find(id);
  return found == buildingsInfo.end() ? nullptr : &found->second;
}

StaticRecordPtr BuildingManager::getBuildingRecord(int id) const { return BuildManager::instance().getBuildInfo(id); }

StaticRecordPtr BuildingManager::getBuildingLevelRecord(int id) const {
  // Looks up by building type and mirrored level, not by id. Without a copied record the level is
  // 0, so the lookup is made for level 0.
  return BuildManager::instance().getBuildLvlInfo(getBuildingType(id), getBuildingLevel(id));
}

std::optional<std::string> BuildingManager::getBuildingName(int id) const {
  const StaticRecordPtr record = getBuildingRecord(id);
  if (!record) return std::nullopt;
  return MapResumeManager::instance().getContent(static_cast<int>(record->getInt("name")));
}

int BuildingManager::getBuildingType(int id) const {
  const StaticRecordPtr record = getBuildingRecord(id);
  return record ? static_cast<int>(record->getInt("buildingType")) : 0;
}

int BuildingManager::getBuildingLevel(int id) const {
  const auto record = getBuildingInfo(id);
  return record ? record->Lvl : 0;
}

void BuildingManager::setBuildingLevel(int id, int level) {
  // The record holds the level in 8 bits, so values outside 0 to 255 wrap: 256 would be stored as
  // 0.
  if (BuildDB* record = copied(id)) record->Lvl = static_cast<uint8_t>(level);
}

std::optional<int64_t> BuildingManager::getBuildingUpgradeEndTime(int id) const {
  const auto record = getBuildingInfo(id);
  if (!record) return std::nullopt;
  return record->UpgradeEndTime;
}

void BuildingManager::setBuildingUpgradeEndTime(int id, int64_t time) {
  if (BuildDB* record = copied(id)) record->UpgradeEndTime = time;
}

std::optional<int64_t> BuildingManager::getBuildingUpgradeLeftTime(int id) const {
  const auto record = getBuildingInfo(id);
  if (!record) return std::nullopt;
  // The end time is the server's; the device clock may be set to anything.
  return shownSeconds(secondsUntil(record->UpgradeEndTime));
}

void BuildingManager::buildingRequestActive(int id) const {
  // The activate and speed-up messages carry an unsigned id, hence the cast; the upgrade message
  // takes the int as it is.
  NetManager_getModule().sendMsg(MSG_REQUEST_BUILD_ACTIVE{.ID = static_cast<uint32_t>(id)});
}

void BuildingManager::buildingRequestUpgrade(int id) const {
  msg::write_buffer(MSG_Request_BuildUpgrade{.ID = id});
}

void BuildingManager::buildingRequestUpgradeSpeedUp(int id) const {
  NetManager_getModule().sendMsg(MSG_REQUEST_BUILD_UPGRADE_SPEEDUP{.ID = static_cast<uint32_t>(id)});
}

void BuildingManager::buildingRequestAddFarmer() const { NetManager_getModule().sendMsg(MSG_REQUEST_FARMER_ADD{}); }

bool BuildingManager::canBuildingUpgrade(int id) const {
  const StaticRecordPtr level = getBuildingLevelRecord(id);
  // Without a level record there are no costs to test, and the answer is no rather than a free
  // upgrade.
  if (!level) return false;
  for (const std::string& entry : entriesOf(level->getString("consume"))) {
    // type:subType:amount:flag; the host's test takes the first three.
    const auto cost = fieldsOf(entry);
    // The size test guards the three index reads below; a fourth field may be present and is not
    // used.
    if (!cost || cost->size() < 3) {
      log("cost entry \"" + entry + "\" of building " + std::to_string(id) + " cannot be read");
      return false;
    }
    // A negative result from the host counts as not affordable. Each cost is tested on its own, so
    // two entries drawing on the same resource are not added together.
    if (NativePlayer::instance().isCostInfoEnough((*cost)[0], (*cost)[1], (*cost)[2]) < 0) return false;
  }
  for (const std::string& entry : entriesOf(level->getString("limit"))) {
    const auto limit = fieldsOf(entry);
    if (!limit || limit->size() < 2) {
      log("prerequisite entry \"" + entry + "\" of building " + std::to_string(id) + " cannot be read");
      return false;
    }
    // An entry "12:5" asks for building 12 at level 5: with level 4 mirrored, 5 > 4 refuses, and
    // level 5 passes. A building missing from the mirror counts as level 0.
    if ((*limit)[1] > getBuildingLevel((*limit)[0])) return false;
  }
  return true;
}

bool BuildingManager::canBuildingUpgradeSpeedUp(int id) const {
  // A building without a copied record counts as having no time left, so the price is asked for 0
  // seconds.
  const int64_t left = getBuildingUpgradeLeftTime(id).value_or(0);
  return TimePriceManager::instance().CalcTime_Credit(left) <= Player_getModule().getCredit();
}

void BuildingManager::upgradeEnded(int id, int level) {
  // Level and end time are written before the event, so a listener reading the mirror sees the
  // finished upgrade. Without a copied record both writes do nothing, but the event still goes
  // out.
  setBuildingLevel(id, level);
  setBuildingUpgradeEndTime(id, 0);
  announce(eventType::buildingEvent + id, buildingStateUpgradeEnd, {id});
}

void BuildingManager::onMessage(int msgId, const Message& message) {
  // Foreign ids leave before the record test, so they cause no log line.
  if (msgId != _MSG_RESP_BUILD_ACTIVE && msgId != _MSG_RESP_BUILD_ACTIVE_COMPLETE && msgId != _MSG_RESP_FARMER_ADD)
    return;
  if (!message.record.has_value()) {
    log("answer " + std::to_string(msgId) + " came without its record; ignored");
    return;
  }
  if (const auto* active = message.as<MSG_RESP_BUILD_ACTIVE>()) {
    if (active->Ret == 0) {
      // The event kind is built from the record's BaseID, whereas the argument passed to listeners
      // is its ID.
      setBuildingInfo(active->BuildDB, buildingStateActiveEnd, {static_cast<int>(active->BuildDB.ID)});
    } else {
      // A refusal leaves the mirror untouched and goes out on the general kind, with the server's
      // Ret as its one argument.
      announce(eventType::buildingEvent, buildingStateActive, {static_cast<int>(active->Ret)});
    }
  } else if (const auto* farmer = message.as<MSG_RESP_FARMER_ADD>()) {
    if (farmer->Ret == 0) Player_getModule().setFarmer(farmer->Farmer);
    ConfirmPanel_getModule().showByContentIdWithoutCallback(farmer->Ret == 0 ? kFarmerAddedText : kFarmerRefusedText);
  }
}

void BuildingManager::onUpgradeReply(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_BUILD_UPGRADE: {
      const auto reply = msg::read_answer<Msg_Resp_BuildUpgrade>(message, "BuildingManager_receiveUpgradeReply");
      if (!reply) return;
      const int id = static_cast<int>(reply->ID);
      // Only an accepted upgrade moves the end time; the event below goes out either way, with Ret
      // first and the id second, so listeners must check Ret themselves.
      if (reply->Ret == 0) setBuildingUpgradeEndTime(id, reply->UpgradeEndTime);
      announce(eventType::buildingEvent, buildingStateUpgrade, {static_cast<int>(reply->Ret), id});
      AchievementManager_getModule().refreshRecvNum();
      break;
    }
    case _MSG_RESP_BUILD_UPGRADE_SPEEDUP: {
      const auto* reply = message.as<MSG_RESP_BUILD_UPGRADE_SPEEDUP>();
      if (!reply) {
        log("speed-up answer came without its record; ignored");
        return;
      }
      const int id = static_cast<int>(reply->ID);
      // No level is read from this answer, so the new one is the mirrored level plus one: 4
      // becomes 5. Handling the same answer twice would count twice.
      if (reply->Ret == 0) upgradeEnded(id, getBuildingLevel(id) + 1);
      break;
    }
    case _MSG_RESP_BUILD_UPGRADE_COMPLETE: {
      const auto* reply = message.as<MSG_RESP_BUILD_UPGRADE_COMPLETE>();
      if (!reply) {
        log("upgrade-complete answer came without its record; ignored");
        return;
      }
      // Here the server names the level reached, so it is set outright and a repeated answer
      // leaves the same value.
      upgradeEnded(static_cast<int>(reply->ID), reply->Lvl);
      AchievementManager_getModule().refreshRecvNum();
      break;
    }
    default:
      break;
  }
}
