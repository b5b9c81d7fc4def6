/*
 * Collects the data messages of a login into one store, later passes its collections to the
 * dungeon, card and map code, and works out which activity rewards can be claimed. A collector
 * checks the message id, gets the content through decoded() or hostRecord(), and then replaces or
 * extends its part of the store; when that step yields nothing, the store stays as it was. The
 * hand-overs read the same store, so the collectors have to run first. Two flags beside the store
 * mark where a list sent in several messages begins again. The activity functions work on the live
 * list, and reading it through NetCallbackManager_getActivityInfo can shorten it.
 */
#include "src/LogText.h"
#include "src/NetManager/NetCallbackManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "src/Enum.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Tools.h"
#include "src/UI/ActAllPanel.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MapPanel.h"

CLIENT_MODULE(NetCallbackManager, "src/NetManager/NetCallbackManager");

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Activity kinds with their own claim rules; kind 7 never ends.
constexpr int kEndlessKind = 7;
// Kinds 9 and 14 are judged by the entry of the current day alone, kind 12 by the player's highest
// honor points instead of the entry's own progress.
constexpr int kDailyKind = 9;
constexpr int kDailyKindToo = 14;
constexpr int kHonorKind = 12;

// Looked up on each call and not kept in a static reference, because the record is replaced when
// the module is discarded and loaded again.
NetCallbackManager& manager() {
  return ModuleTable::instance().record<NetCallbackManager>("src/NetManager/NetCallbackManager");
}
LoginDataStore& store() {
  return manager().store;
}

void logIgnored(const char* handler, const char* why) {
  GameHost::instance().cclog(std::string(handler) + ": " + why + ", ignored");
}

// The message decoded by its codec, or nothing (logged) when it ended early.
template <class M>
std::optional<M> decoded(const char* handler, const Message& message) {
  // The complete flag is tested before the value is used, so a half-read message never reaches the
  // store.
  auto reply = msg::read_buffer<M>(message);
  if (!reply.complete) {
    logIgnored(handler, "short message");
    return std::nullopt;
  }
  // reply.value is a member, so without the explicit move its lists would be copied into the
  // optional.
  return std::move(reply.value);
}

// The host's record of the message, or nothing (logged) when the host gave none.
template <class R>
const R* hostRecord(const char* handler, const Message& message) {
  // The collectors copy what they need out of the record and keep no pointer to it.
  const R* record = message.as<R>();
  if (record == nullptr) logIgnored(handler, "message without its record");
  return record;
}

// The first `count` entries, as far as the list has them.
template <class T>
std::vector<T> firstOf(const std::vector<T>& list, int count) {
  // A negative count is raised to 0 before the cast, since as size_t it would turn into a huge
  // number. With a list of 3, a count of 5 gives 3 entries, 2 gives 2 and -1 gives none.
  const size_t n = std::min(list.size(), static_cast<size_t>(std::max(count, 0)));
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n)};
}

// A server icon is a plain file name inside the icon folder; anything that could leave it is
// dropped.
std::string activityIcon(const std::string& name) {
  // No icon is a normal case and is not logged; the record then carries "" as well.
  if (name.empty()) return {};
  if (!isPlainFileName(name)) {
    // The name comes from the server, so it is escaped before it goes into the log line.
    GameHost::instance().cclog("NetCallbackManager_respActivityInfo: activity icon \"" + escapedForLog(name) +
                               "\" is not a plain file name, dropped");
    return {};
  }
  return kActivityIconFolder + name;
}

// Taken by value so that the reward entries can be moved out; the caller gives up its page entry
// with std::move.
ActivityRecord fromServer(MSG_ACTIVITIES_DB activity) {
  ActivityRecord record;
  record.Type = activity.Type;
  record.TitleID = activity.TitleID;
  record.BeginTime = activity.BeginTime;
  record.EndTime = activity.EndTime;
  record.Icon = activityIcon(activity.Icon);
  record.Len = activity.Len;
  record.ListDB = std::move(activity.ListDB);
  return record;
}

// The times stay 0 and ListDB stays empty, so code that handles these entries must not count on an
// end time or on a first reward entry.
ActivityRecord ownEntry(int type, const char* icon, uint16_t titleId) {
  ActivityRecord record;
  record.Type = type;
  record.Icon = icon;
  record.TitleID = titleId;
  return record;
}

// The store's own two kinds have to be listed here: their EndTime is 0, and
// NetCallbackManager_getActivityInfo would otherwise drop them as ended.
bool neverEnds(int kind) {
  return kind == kEndlessKind || kind == MonthCardType || kind == MonthSignType;
}

// ReceiveTimes is raised by NetCallbackManager_setActivityComplete, so an entry stops being
// claimable as soon as its reward is counted there.
bool claimable(const MSG_ACTIVITIES_LIST_DB& entry) {
  return entry.CurrNum >= entry.NeedNum && entry.ReceiveTimes < 1;
}

// The day of an activity at `now`: the smallest k from 1 with begin + 86400 k at or after now.
uint64_t activityDay(int64_t begin, int64_t now) {
  // Covers an activity that has not begun, and also guarantees now > begin for the unsigned
  // subtraction below.
  if (begin >= now) return 1;
  // Subtracting as unsigned gives the exact distance even where the signed difference would
  // overflow.
  const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(begin);
  // Rounds up to whole days: 86400 seconds after the begin is still day 1, 86401 seconds is day 2.
  return elapsed / kSecondsPerDay + (elapsed % kSecondsPerDay != 0 ? 1 : 0);
}

bool hasRewardToClaim(const ActivityRecord& activity) {
  const auto& entries = activity.ListDB;
  switch (activity.Type) {
    case kDailyKind:
    case kDailyKindToo: {
      // The day is capped at the number of entries, so day - 1 is a valid index once day > 0 is
      // known; the test also covers an activity without entries, where the day is 0.
      const int day = NetCallbackManager_getActivityDay(activity);
      return day > 0 && claimable(entries[static_cast<size_t>(day - 1)]);
    }
    case kEndlessKind:
      // One reward taken from any entry settles the whole activity. Progress is not looked at, and
      // an empty list counts as nothing taken.
      return std::none_of(entries.begin(), entries.end(),
                          [](const auto& e) { return e.ReceiveTimes >= 1; });
    case kHonorKind: {
      const int64_t honorMax = NativePlayer::instance().getHonorPointsMax();
      return std::any_of(entries.begin(), entries.end(), [honorMax](const auto& e) {
        // CurrNum plays no part for this kind. NeedNum is widened so that both sides are compared
        // as int64.
        return int64_t{e.NeedNum} <= honorMax && e.ReceiveTimes < 1;
      });
    }
    default:
      return std::any_of(entries.begin(), entries.end(), claimable);
  }
}

StaticReward staticForm(const HostRewardRecord& reward) {
  return {reward.Type, reward.BaseID, reward.Num, reward.Reserved};
}

}  // namespace

// The names are strings through which a host can reach the collectors, so renaming a function does
// not rename its global. NetCallbackManager_PlayerDataBaseRaw and NetCallbackManager_passOnAnswers
// have other signatures and are called directly.
void NetCallbackManager::defineGlobals() {
  using Handler = void(int, const Message&);
  globals().define<Handler>("NetCallbackManager_respPVEDungeonInfo",
                            NetCallbackManager_respPVEDungeonInfo);
  globals().define<Handler>("NetCallbackManager_respResourceInfo",
                            NetCallbackManager_respResourceInfo);
  globals().define<Handler>("NetCallbackManager_onlineInfo", NetCallbackManager_onlineInfo);
  globals().define<Handler>("NetCallbackManager_respRelicInfo", NetCallbackManager_respRelicInfo);
  globals().define<Handler>("NetCallbackManager_respWeekFreeHero",
                            NetCallbackManager_respWeekFreeHero);
  globals().define<Handler>("NetCallbackManager_respActivityInfo",
                            NetCallbackManager_respActivityInfo);
  globals().define<Handler>("NetCallbackManager_updateActivityInfo",
                            NetCallbackManager_updateActivityInfo);
  globals().define<Handler>("NetCallbackManager_openChest", NetCallbackManager_openChest);
  globals().define<Handler>("NetCallbackManager_PlayerDataBase", NetCallbackManager_PlayerDataBase);
  globals().define<Handler>("NetCallbackManager_ItemsInfo", NetCallbackManager_ItemsInfo);
  globals().define<Handler>("NetCallbackManager_BuildingsInfo", NetCallbackManager_BuildingsInfo);
  globals().define<Handler>("NetCallbackManager_SoldiersInfo", NetCallbackManager_SoldiersInfo);
  globals().define<Handler>("NetCallbackManager_HerosInfo", NetCallbackManager_HerosInfo);
  globals().define<Handler>("NetCallbackManager_respDungeonInfo",
                            NetCallbackManager_respDungeonInfo);
  globals().define<Handler>("NetCallbackManager_respPVPDungeonInfo",
                            NetCallbackManager_respPVPDungeonInfo);
}

// The reference shows later changes to the store, but it must not be kept across a reload of the
// module.
const LoginDataStore& NetCallbackManager_loginDataStore() {
  return store();
}

// --- Collectors ---

void NetCallbackManager_respPVEDungeonInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW) return;
  auto dungeons = decoded<MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW>(
      "NetCallbackManager_respPVEDungeonInfo", message);
  if (!dungeons) return;
  LoginDataStore& s = store();
  // Scores are merged, not replaced: a repeated BaseID takes the later score, and ids absent from
  // this message keep the score they had.
  for (const MSG_DUNGEON_DB& dungeon : dungeons->DungeonDBs) {
    s.dungeonScore.insert_or_assign(dungeon.BaseID, dungeon.Score);
  }
  // Has to come after the loop, because the move takes away the list the loop reads.
  s.PVEDungeonDBs = std::move(*dungeons);
}

void NetCallbackManager_respResourceInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_RES_DUNGEON) return;
  auto dungeons =
      decoded<MSG_RESP_PLAYER_DATA_RES_DUNGEON>("NetCallbackManager_respResourceInfo", message);
  if (!dungeons) return;
  LoginDataStore& s = store();
  s.resourceDungeonDBs = std::move(dungeons->ResDungeonDBs);
  s.DoneDailyDungeonDBs = std::move(dungeons->DoneDailyDungeonDBs);
}

void NetCallbackManager_onlineInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_ONLINE_REWARD_INFO) return;
  const auto* info =
      hostRecord<MSG_RESP_ONLINE_REWARD_INFO>("NetCallbackManager_onlineInfo", message);
  if (info == nullptr) return;
  // Len keeps the number the server sent, while Reward can hold fewer entries if the record's list
  // is shorter.
  LoginDataStore::OnlineInfo online{info->Ret, info->NextNeedTime, info->Len, {}};
  for (const auto& reward : firstOf(info->Reward, info->Len)) {
    online.Reward.push_back(staticForm(reward));
  }
  store().onlineInfo = std::move(online);
  // Passed on only after the store is updated, so a receiver that looks into the store finds the
  // state belonging to this answer.
  manager().forwards.pass(msgId, message);
}

// The registrations live in the module record: they survive NetCallbackManager_resetData but go
// when the module is discarded.
void NetCallbackManager_passOnAnswers(int msgId, const std::string& handler) {
  manager().forwards.add(msgId, handler);
}

void NetCallbackManager_respRelicInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_RELIC) return;
  const auto* relics =
      hostRecord<MSG_RESP_PLAYER_DATA_RELIC>("NetCallbackManager_respRelicInfo", message);
  if (relics == nullptr) return;
  // Built aside and moved in at the end, so a new relic message replaces the former list as a
  // whole.
  std::vector<LoginDataStore::Relic> kept;
  for (const auto& relic : firstOf(relics->RelicDB, relics->Len)) {
    kept.push_back(RelicRecord::fromWire(relic));
  }
  store().RelicDBs = std::move(kept);
}

void NetCallbackManager_respWeekFreeHero(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_WEEKFREEHERO) return;
  const auto* weeks =
      hostRecord<MSG_RESP_PLAYER_DATA_WEEKFREEHERO>("NetCallbackManager_respWeekFreeHero", message);
  if (weeks == nullptr) return;
  store().weekHero = firstOf(weeks->WeekFreeHeroDB, weeks->Len);
}

// Pages of activities: appended in message order; the last page (End 1) puts the sign-in entry
// and then the month-card entry in front of them.
void NetCallbackManager_respActivityInfo(int msgId, const Message& message) {
  if (msgId != msg::kActivitiesInfoReplyId) return;
  auto page = decoded<MSG_RESP_ACTIVITIES_INFO>("NetCallbackManager_respActivityInfo", message);
  if (!page) return;
  NetCallbackManager& m = manager();
  auto& list = m.store.activityDB;
  // Tested only after the page decoded, so a short page neither clears the list nor uses up the
  // flag. For pages with End 0, 0, 1 the first clears, the other two append, and the next page to
  // arrive clears again.
  if (m.activityPageStartsList) {
    list.clear();
    m.activityPageStartsList = false;
  }
  for (MSG_ACTIVITIES_DB& activity : page->ActivitiesDB)
    list.push_back(fromServer(std::move(activity)));
  if (page->End == 1) {
    // These paths already contain the folder, so they do not go through activityIcon, which would
    // put it in front a second time. Each insert goes to the front, which is why the entry that
    // ends up first is inserted last.
    list.insert(list.begin(), ownEntry(MonthCardType, "res/icon/at/aMonth.png", 55111));
    list.insert(list.begin(), ownEntry(MonthSignType, "res/icon/at/aSign.png", 55148));
    m.activityPageStartsList = true;
  }
}

// The new progress of every entry following the message's mark. The activities screen
// refreshes whatever the id; a short progress message changes nothing and refreshes nothing.
void NetCallbackManager_updateActivityInfo(int msgId, const Message& message) {
  if (msgId == msg::kActivitiesUpdateId) {
    auto update =
        decoded<MSG_RESP_ACTIVITIES_UPDATE>("NetCallbackManager_updateActivityInfo", message);
    if (!update) return;
    // The search does not stop at the first hit, because the same mark can occur in several
    // entries and activities. Value overwrites CurrNum; it is not added to it.
    for (ActivityRecord& activity : store().activityDB) {
      for (MSG_ACTIVITIES_LIST_DB& entry : activity.ListDB) {
        if (entry.Mark == update->Mark) entry.CurrNum = update->Value;
      }
    }
  }
  // Runs after the loop so that the screen reads the new progress.
  ActAllPanel_updateActivityInfoCallback();
}

void NetCallbackManager_openChest(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_OPEN_CHEST) return;
  auto chest = decoded<Msg_Resp_OpenChest>("NetCallbackManager_openChest", message);
  if (!chest) return;
  // Chests queue up in order of arrival until NetCallbackManager_resetChestRewardDB empties the
  // list.
  store().chestDB.push_back({chest->Type, std::move(chest->Reward)});
}

void NetCallbackManager_PlayerDataBase(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_BASE) return;
  const auto* base =
      hostRecord<MSG_RESP_PLAYER_DATA_BASE>("NetCallbackManager_PlayerDataBase", message);
  if (base == nullptr) return;
  LoginDataStore& s = store();
  s.formationInfo.clear();
  for (const auto& deck : base->FormationDBs) {
    LoginFormation formation;
    formation.Type.assign(deck.Type.begin(), deck.Type.end());
    formation.ID.assign(deck.ID.begin(), deck.ID.end());
    formation.HeroID = deck.HeroID;
    // The tower fields are filled only on this path; decks from
    // NetCallbackManager_PlayerDataBaseRaw leave them at 0.
    formation.DefenceTowerID = deck.DefenceTowerID;
    formation.DefenceTowerType = deck.DefenceTowerType;
    s.formationInfo.push_back(std::move(formation));
  }
  s.cloudDBs = {MAX_CLOUND_NUM, {}};
  for (uint16_t cloud : base->UnlockCloud) {
    // Zero slots are skipped: 5, 0, 9 is kept as 5, 9.
    if (cloud > 0) s.cloudDBs.UnlockCloud.push_back(cloud);
  }
}

void NetCallbackManager_ItemsInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_ITEM) return;
  const auto* items =
      hostRecord<MSG_RESP_PLAYER_DATA_ITEM>("NetCallbackManager_ItemsInfo", message);
  if (items == nullptr) return;
  store().ItemDBs = firstOf(items->ItemDB, items->Len);
}

void NetCallbackManager_BuildingsInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_BUILD) return;
  const auto* buildings =
      hostRecord<MSG_RESP_PLAYER_DATA_BUILD>("NetCallbackManager_BuildingsInfo", message);
  if (buildings == nullptr) return;
  // Filled by position, so the order here must match the field order of the record. Len stays as
  // sent, even if fewer buildings were present to copy.
  store().buildingsInfo = {buildings->Len, firstOf(buildings->BuildDB, buildings->Len)};
}

void NetCallbackManager_SoldiersInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_SOLDIER) return;
  const auto* soldiers =
      hostRecord<MSG_RESP_PLAYER_DATA_SOLDIER>("NetCallbackManager_SoldiersInfo", message);
  if (soldiers == nullptr) return;
  // Also filled by position: the upgrade's id and end time come before the count and the list.
  store().soldiersInfo = {soldiers->Soldier_Upgrade_BaseID, soldiers->Soldier_Upgrade_EndTime,
                          soldiers->Len, firstOf(soldiers->SoldierDB, soldiers->Len)};
}

void NetCallbackManager_HerosInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_HERO) return;
  const auto* heroes =
      hostRecord<MSG_RESP_PLAYER_DATA_HERO>("NetCallbackManager_HerosInfo", message);
  if (heroes == nullptr) return;
  store().herosInfo = {heroes->Len, firstOf(heroes->HeroDB, heroes->Len)};
}

void NetCallbackManager_respDungeonInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_RANDOMDUNGEON) return;
  const auto* dungeons =
      hostRecord<MSG_RESP_PLAYER_DATA_RANDOMDUNGEON>("NetCallbackManager_respDungeonInfo", message);
  if (dungeons == nullptr) return;
  store().dungeonInfo = {dungeons->Len, firstOf(dungeons->dungeonDB, dungeons->Len)};
}

// PvP islands come in packets; the packet after the last one (End 1) starts a new list.
void NetCallbackManager_respPVPDungeonInfo(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_PVP_DUNGEON) return;
  const auto* packet = hostRecord<MSG_RESP_PLAYER_DATA_PVP_DUNGEON>(
      "NetCallbackManager_respPVPDungeonInfo", message);
  if (packet == nullptr) return;
  NetCallbackManager& m = manager();
  // The clearing comes before the End test below, so a single packet with End 1 first empties the
  // old list, then fills it, and leaves the flag set for the next one.
  if (m.pvpPacketStartsList) {
    m.store.PVPDungeonDBs.clear();
    m.pvpPacketStartsList = false;
  }
  // Affects only the next packet; the dungeons of this one are still appended below.
  if (packet->End == 1) m.pvpPacketStartsList = true;
  for (const auto& dungeon : firstOf(packet->PvpDungeonDB, packet->Len)) {
    m.store.PVPDungeonDBs.push_back(dungeon);
  }
}

void NetCallbackManager_PlayerDataBaseRaw(const Msg_Resp_PlayerDataBase* record) {
  if (record == nullptr) return;
  NetCallbackManager& m = manager();
  LoginDataStore& s = m.store;
  s.formationInfo.clear();
  // The decoded deck becomes the base part of LoginFormation, and the two tower fields take their
  // defaults.
  for (const auto& deck : record->FormationDBs) s.formationInfo.push_back(LoginFormation{deck});
  s.cloudDBs = {MAX_CLOUND_NUM, record->UnlockCloud};
  // New base data mean a new login: its activities form a new list.
  m.activityPageStartsList = true;
}

// --- Hand-overs ---

void NetCallbackManager_setPVPDungeonInfo() {
  DungeonDataManager_getModule().setPVPDungeonInfo(store().PVPDungeonDBs);
}

void NetCallbackManager_setPVEDungeonInfo() {
  DungeonDataManager_getModule().setPVEDungeonInfo(store().PVEDungeonDBs);
}

void NetCallbackManager_setResourceDungeonInfo() {
  DungeonDataManager& dungeons = DungeonDataManager_getModule();
  // Both lists come from the same message, so they are handed over together.
  dungeons.setResourceDungeonInfo(store().resourceDungeonDBs);
  dungeons.setDoneDailyDungeonDBs(store().DoneDailyDungeonDBs);
}

void NetCallbackManager_setFormationInfo() {
  const auto& kept = store().formationInfo;
  // The iterator pair builds a separate container for the receiver, which leaves the store's
  // formations in place.
  CardManager_getModule().setBattledCardInfo({kept.begin(), kept.end()});
}

void NetCallbackManager_setDungeonScore() {
  DungeonDataManager_getModule().setDungeonScore(store().dungeonScore);
}

void NetCallbackManager_setCloudInfo() {
  // Only the unlocked areas are handed over; CloudLen stays in the store.
  DungeonDataManager_getModule().setCloudInfo(store().cloudDBs.UnlockCloud);
}

void NetCallbackManager_setRelicInfo() { MapPanel_setRelicSites(store().RelicDBs); }

// --- Activities ---

std::vector<ActivityRecord>& NetCallbackManager_getActivityInfo() {
  // The caller gets the live list, not a copy. A later call may erase entries from it, so no
  // iterator or element reference should be held across one.
  auto& list = store().activityDB;
  const int64_t now = NativePlayer::instance().getServerTime();
  const auto removed = std::erase_if(list, [now](const ActivityRecord& activity) {
    // The comparison is strict: an activity whose EndTime equals the server time is still listed.
    return !neverEnds(activity.Type) && activity.EndTime < now;
  });
  // The list is already shortened at this point, so if the refresh reads it again at the same
  // server time, nothing more is removed and no second refresh follows.
  if (removed > 0) ActAllPanel_RefreshPanel();
  return list;
}

int NetCallbackManager_getActivityDay(const ActivityRecord& activity) {
  // With 5 entries, day 9 is cut to 5; with none, the result is 0. The template argument is
  // spelled out because size() need not have the same type as the day.
  const uint64_t day = std::min<uint64_t>(
      activityDay(activity.BeginTime, NativePlayer::instance().getServerTime()),
      activity.ListDB.size());
  return static_cast<int>(day);
}

int NetCallbackManager_getCanReceiveNums(int kind) {
  for (const ActivityRecord& activity : NetCallbackManager_getActivityInfo()) {
    // Several activities may share a kind, so the loop goes on past one that has nothing to claim.
    if (activity.Type != kind) continue;
    if (kind == MonthCardType) return 0;
    // The one kind that can answer more than 1, and also the one whose count does not come from
    // the store.
    if (kind == MonthSignType) return LastLoginRewardMng_getModule().getRewardDaysNum();
    if (hasRewardToClaim(activity)) return 1;
  }
  return 0;
}

int NetCallbackManager_getAllCanReceiveNums() {
  // The kinds are copied first because NetCallbackManager_getCanReceiveNums reads the list through
  // NetCallbackManager_getActivityInfo, which may erase ended activities and so invalidate a loop
  // running over it.
  std::vector<int> kinds;
  for (const ActivityRecord& activity : NetCallbackManager_getActivityInfo()) {
    kinds.push_back(activity.Type);
  }
  for (int kind : kinds) {
    // Returns the first positive count, not a sum: if the kinds in list order answer 0, 3 and 1,
    // the result is 3.
    if (const int count = NetCallbackManager_getCanReceiveNums(kind); count > 0) return count;
  }
  return 0;
}

void NetCallbackManager_setActivityComplete(int kind, int index) {
  // Also keeps the cast to size_t and the index - 1 below from wrapping round.
  if (index < 1) return;
  for (ActivityRecord& activity : store().activityDB) {
    // An activity that is too short is passed over. With index 2, a first match of 1 entry and a
    // second of 3, the count goes to ListDB[1] of the second. The store is searched directly, so
    // nothing is pruned or refreshed here.
    if (activity.Type != kind || static_cast<size_t>(index) > activity.ListDB.size()) continue;
    ++activity.ListDB[static_cast<size_t>(index - 1)].ReceiveTimes;
    return;
  }
}

// --- Opened chests ---

std::vector<OpenChestReward>& NetCallbackManager_getChestRewardDB() {
  // This is the queue itself, so whatever a caller removes or changes is changed in the store.
  return store().chestDB;
}

void NetCallbackManager_resetChestRewardDB() {
  store().chestDB.clear();
}

// --- Return to login ---

void NetCallbackManager_resetData() {
  LoginDataStore& s = store();
  // The resource-dungeon lists stay: the next resource message or the next fresh store replaces
  // them.
  auto resourceDungeons = std::move(s.resourceDungeonDBs);
  auto doneDaily = std::move(s.DoneDailyDungeonDBs);
  // Assigning a fresh value keeps the store object in place, so references to it stay valid. The
  // page flags and the forwards are members of the module record, not of the store, and keep their
  // state.
  s = LoginDataStore{};
  s.resourceDungeonDBs = std::move(resourceDungeons);
  s.DoneDailyDungeonDBs = std::move(doneDaily);
}
