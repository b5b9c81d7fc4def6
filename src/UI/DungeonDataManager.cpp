/*
 * Keeps the player's dungeon progress in one list per kind of island, plus a score table, and
 * mirrors changes to the islands onto the host's world map. Login fills the lists through the
 * setters; during play the create-island replies arrive by a named global callback, are read in
 * netCallback and go through the same insert methods. Queries join this state with the static
 * records, where a score above 0 means a cleared dungeon. Island labels are computed from those
 * queries, so the state has to be updated before a label is refreshed.
 */
#include "src/UI/DungeonDataManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeMapPanel.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/ServerCalendar.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/MainMenu.h"

namespace {

constexpr const char* kPath = "src/UI/DungeonDataManager";
constexpr const char* kNetCallback = "DungeonDataManager_NetCallback";
CLIENT_MODULE(DungeonDataManager, kPath);

constexpr int kOwnMineText = 50626;
// In seconds, like the server times it is compared with.
constexpr int64_t kGatherInterval = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;

StaticDataManager& statics() { return StaticDataManager::instance(); }
NativeMapPanel& worldMap() { return NativeMapPanel::instance(); }

std::string text(long long textId) {
  return MapResumeManager::instance().getContent(static_cast<int>(textId));
}

std::string dungeonName(const StaticRecord& dungeon) { return text(dungeon.getInt("nameId")); }

// A list of ids of a static record ("vecDungeonId"); empty when the record has none.
std::vector<int> idList(const StaticRecord& record, const std::string& field) {
  std::vector<int> ids;
  if (auto list = record.getList(field)) {
    for (int i = 0; i < list->getSize(); ++i) ids.push_back(static_cast<int>(list->numberAt(i)));
  }
  return ids;
}

bool holds(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Returns null when no record has the world id. Otherwise the pointer refers into the vector
// itself, and the public record getters pass it on, so it must not be kept across an insert or
// removal on that list.
template <class Record>
const Record* findWorld(const std::vector<Record>& records, int worldId) {
  auto found = std::find_if(records.begin(), records.end(),
                            [worldId](const Record& r) { return r.WorldID == worldId; });
  return found == records.end() ? nullptr : &*found;
}

// Removes every record of the world and does nothing when there is none, so callers need not look
// first.
template <class Record>
void dropWorld(std::vector<Record>& records, int worldId) {
  std::erase_if(records, [worldId](const Record& r) { return r.WorldID == worldId; });
}

void log(const std::string& line) { GameHost::instance().cclog(line); }

}  // namespace

DungeonDataManager& DungeonDataManager_getModule() {
  return ModuleTable::instance().access<DungeonDataManager>(kPath);
}

// Handlers are registered by the callback's global name, so this string and the one bound in
// defineGlobals must stay the same; both use kNetCallback. The three kinds registered as raw are
// the ones netCallback decodes with read_buffer, while the PvP reply is taken as a typed record.
// Changing one side means changing the other.
bool DungeonDataManager::initialise() {
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgRawHandler(_MSG_RESP_CREATE_SMALL_PVE_DUNGEON, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_CREATE_ACTIVE_DUNGEON, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_CREATE_RES_DUNGEON, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_CREATE_PVP_DUNGEON, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_CREATE_PVE_DUNGEON, kNetCallback);
  return true;
}

void DungeonDataManager::defineGlobals() {
  auto& g = globals();
  g.define<void(int, const Message&)>(kNetCallback, DungeonDataManager_NetCallback);
  g.define<void(int)>("DungeonData_RefreshPVEIsland", DungeonData_RefreshPVEIsland);
  g.define<void(int, int)>("DungeonData_RefreshResIsland", DungeonData_RefreshResIsland);
}

void DungeonDataManager_NetCallback(int msgId, const Message& message) {
  DungeonDataManager_getModule().netCallback(msgId, message);
}

void DungeonData_RefreshPVEIsland(int chapterId) {
  DungeonDataManager_getModule().setPVEIslandName(chapterId);
}

void DungeonData_RefreshResIsland(int worldId, int) {
  DungeonDataManager_getModule().refreshResIsland(worldId);
}

// --- Login ---

void DungeonDataManager::setPVPDungeonInfo(std::vector<PvpDungeonDB> dungeons) {
  PVPDungeonDBs_ = std::move(dungeons);
  // Walks the member and not the parameter, which has been moved from by now.
  for (const PvpDungeonDB& island : PVPDungeonDBs_) worldMap().createIsland(island.WorldID, island.DungeonID);
}

// Goes through the insert methods, so login records get the same checks and island types as later
// replies; isNew stays false for them.
void DungeonDataManager::setPVEDungeonInfo(const MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW& info) {
  for (const SmallPveDungeonDB& island : info.SmallPveDungeonDBs) insertSmallPVEDungeonInfo(island);
  for (const ActiveDungeonDB& island : info.ActiveDungeonDBs) insertActivityDungeonInfo(island);
}

void DungeonDataManager::setResourceDungeonInfo(const std::vector<ResDungeonDB>& dungeons) {
  for (const ResDungeonDB& island : dungeons) insertResourceDungeonInfo(island);
}

// Repeated ids are kept; isDungeonDone asks only whether an id is present.
void DungeonDataManager::setDoneDailyDungeonDBs(const std::vector<uint16_t>& ids) {
  doneDailyDungeonDBs_.insert(doneDailyDungeonDBs_.end(), ids.begin(), ids.end());
}

void DungeonDataManager::setDungeonScore(std::map<uint16_t, uint8_t> scores) {
  // The table is replaced before the loop because each label is worked out from the scores.
  dungeonScoreTable_ = std::move(scores);
  for (int i = 0, n = statics().getChapterSize(); i < n; ++i) {
    if (StaticRecordPtr chapter = statics().getChapterInfoByIndex(i)) {
      setPVEIslandName(static_cast<int>(chapter->getInt("id")));
    }
  }
}

void DungeonDataManager::setCloudInfo(std::vector<uint16_t> clouds) {
  cloudDBs_ = std::move(clouds);
  for (uint16_t area : cloudDBs_) worldMap().unlockArea(area);
}

// --- Changes during play ---

void DungeonDataManager::modifyDungeonScore(int dungeonId, int score) {
  // The table has 16-bit keys and 8-bit scores, so larger values would wrap in the casts below:
  // dungeon 65537 would be filed as dungeon 1, and score 256 as 0.
  if (dungeonId < 0 || dungeonId > std::numeric_limits<uint16_t>::max() || score < 0 ||
      score > std::numeric_limits<uint8_t>::max()) {
    log("dungeon score out of range: dungeon " + std::to_string(dungeonId) + " score " +
        std::to_string(score));
    return;
  }
  // For a dungeon without an entry, operator[] creates one with score 0, so the same max handles
  // first and repeated results: a stored 3 survives a new 2, and a new 1 replaces the initial 0.
  uint8_t& stored = dungeonScoreTable_[static_cast<uint16_t>(dungeonId)];
  stored = std::max(stored, static_cast<uint8_t>(score));
  setPVEIslandName(getChapterIdByDungeonId(dungeonId));
}

void DungeonDataManager::insertDoneDailyDungeonDBs(int dungeonId) {
  if (dungeonId < 0 || dungeonId > std::numeric_limits<uint16_t>::max()) return;
  doneDailyDungeonDBs_.push_back(static_cast<uint16_t>(dungeonId));
}

void DungeonDataManager::insertSmallPVEDungeonInfo(const SmallPveDungeonDB& record, bool isNew) {
  // A world id of 0 marks a record without an island; it is neither stored nor placed.
  if (record.WorldID == 0) return;
  smallPveDungeonDBs_.push_back(record);
  if (NativeIslandPtr island = worldMap().createIsland(
          record.WorldID, record.DungeonID, worldMap().getWorldModelId(record.WorldID), isNew)) {
    island->setIslandType(eIslandType_SMALL_PVE);
  }
}

void DungeonDataManager::removeSmallPVEDungeonInfo(int worldId) {
  dropWorld(smallPveDungeonDBs_, worldId);
  // The old island data goes first, then dungeon id 0 puts an empty island of the world's own
  // model back in the same place.
  worldMap().deleteIslandData(worldId);
  worldMap().createIsland(worldId, 0, worldMap().getWorldModelId(worldId), false);
}

// Keeps one record per world: a known world has its record overwritten in place, a new one is
// appended. The island is placed again in both cases, so it shows the dungeon of the current
// stage.
void DungeonDataManager::insertActivityDungeonInfo(const ActiveDungeonDB& record, bool isNew) {
  if (findWorld(activityDungeonDBs_, record.WorldID)) {
    setActivityDungeonInfo(record.WorldID, record);
  } else {
    activityDungeonDBs_.push_back(record);
  }
  // Must follow the store above, since the schedule is read back from the kept record. Stages
  // count from 1, hence the index stage - 1: dungeons {11, 12, 13} with only the first scored give
  // stage 2 and dungeon 12. A ladder without dungeons gives stage 0, which the range check turns
  // into dungeon id 0.
  const int stage = getDungeonShedule(record.WorldID).current;
  const int dungeonId = stage >= 1 && stage <= static_cast<int>(record.DungeonID.size())
                            ? record.DungeonID[static_cast<size_t>(stage - 1)]
                            : 0;
  if (NativeIslandPtr island = worldMap().createIsland(
          record.WorldID, dungeonId, worldMap().getWorldModelId(record.WorldID), isNew)) {
    island->setIslandType(eIslandType_Active);
  }
}

// Changes only the stored record; an unknown world is ignored and the map is not touched.
void DungeonDataManager::setActivityDungeonInfo(int worldId, const ActiveDungeonDB& record) {
  for (ActiveDungeonDB& kept : activityDungeonDBs_) {
    if (kept.WorldID == worldId) kept = record;
  }
}

void DungeonDataManager::removeActiveDungeonInfo(int worldId) {
  dropWorld(activityDungeonDBs_, worldId);
  worldMap().removeIsland(worldId);
}

void DungeonDataManager::insertResourceDungeonInfo(const ResDungeonDB& record, bool isNew) {
  // Clearing the world first keeps a single record per world and takes the former island off the
  // map before the new one is created.
  removeResourceDungeonInfo(record.WorldID);
  resourceDungeonDBs_.push_back(record);
  worldMap().createIsland(record.WorldID, record.DungeonID,
                          worldMap().getWorldModelId(record.WorldID), isNew);
  // Comes last because it needs both the stored record and the island on the map; it also sets the
  // island's type.
  refreshResIsland(record.WorldID);
}

void DungeonDataManager::removeResourceDungeonInfo(int worldId) {
  dropWorld(resourceDungeonDBs_, worldId);
  worldMap().removeIsland(worldId);
}

void DungeonDataManager::setResourceDungeonMine(int worldId) {
  for (ResDungeonDB& island : resourceDungeonDBs_) {
    if (island.WorldID != worldId) continue;
    // Dungeon id 0 is what marks a resource island as the player's own mine throughout this class.
    // Restamping StartTime makes the gathering interval count from now.
    island.DungeonID = 0;
    island.StartTime = NativePlayer::instance().getServerTime();
  }
  if (worldMap().getIsland(worldId)) refreshResIsland(worldId);
}

void DungeonDataManager::setResourceIslandOpTime(int64_t serverTime) {
  for (ResDungeonDB& island : resourceDungeonDBs_) {
    // Only own mines gather by time, so only they are restamped, while the waiting Value is
    // cleared on every island. If both steps were not done, canResourceIslandGather could still
    // answer true right after a pickup.
    if (island.DungeonID == 0) island.StartTime = serverTime;
    island.Value = 0;
  }
}

void DungeonDataManager::insertPVPDungeonInfo(const PvpDungeonDB& record) {
  PVPDungeonDBs_.push_back(record);
  worldMap().createIsland(record.WorldID, record.DungeonID);
}

void DungeonDataManager::insertCloudInfo(int areaId) {
  if (areaId < 0 || areaId > std::numeric_limits<uint16_t>::max()) return;
  cloudDBs_.push_back(static_cast<uint16_t>(areaId));
  worldMap().unlockArea(areaId);
}

// --- Queries ---

int DungeonDataManager::getDungeonScore(int dungeonId) const {
  // An id outside the key range could match another dungeon once cast, so it gets 0, the same
  // answer as a dungeon never scored.
  if (dungeonId < 0 || dungeonId > std::numeric_limits<uint16_t>::max()) return 0;
  auto found = dungeonScoreTable_.find(static_cast<uint16_t>(dungeonId));
  return found == dungeonScoreTable_.end() ? 0 : found->second;
}

// Needs a static record, a player level of at least unlockLevel (level 10 passes a limit of 10)
// and a score on the prerequisite dungeon. A prerequisite of 0 means there is none.
bool DungeonDataManager::isDungeonUnlocked(int dungeonId) const {
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  if (!dungeon) return false;
  if (dungeon->getInt("unlockLevel") > NativePlayer::instance().getPlayerLevel()) return false;
  const long long prerequisite = dungeon->getInt("unlockLevelId");
  return prerequisite == 0 || getDungeonScore(static_cast<int>(prerequisite)) > 0;
}

// An unknown chapter counts as clear, and so does one with an empty normal list, because all_of is
// true for an empty range. getChapterType therefore answers elite for both.
bool DungeonDataManager::isChapterClear(int chapterId) const {
  StaticRecordPtr chapter = statics().getChapterInfo(chapterId);
  if (!chapter) return true;
  const std::vector<int> normal = idList(*chapter, "vecDungeonId");
  return std::all_of(normal.begin(), normal.end(), [this](int id) { return getDungeonScore(id) > 0; });
}

int DungeonDataManager::getChapterType(int chapterId) const {
  return isChapterClear(chapterId) ? ChapterType::elite : ChapterType::normal;
}

// Takes the first chapter that lists the dungeon, looking at its normal list before its elite
// list. A dungeon found in no chapter is reported as elite.
int DungeonDataManager::getDungeonType(int dungeonId) const {
  for (int i = 0, n = statics().getChapterSize(); i < n; ++i) {
    StaticRecordPtr chapter = statics().getChapterInfoByIndex(i);
    if (!chapter) continue;
    if (holds(idList(*chapter, "vecDungeonId"), dungeonId)) return ChapterType::normal;
    if (holds(idList(*chapter, "vecElitDungeonId"), dungeonId)) return ChapterType::elite;
  }
  return ChapterType::elite;
}

// Answers 0 when no chapter lists the dungeon in either of its lists.
int DungeonDataManager::getChapterIdByDungeonId(int dungeonId) const {
  for (int i = 0, n = statics().getChapterSize(); i < n; ++i) {
    StaticRecordPtr chapter = statics().getChapterInfoByIndex(i);
    if (chapter && (holds(idList(*chapter, "vecDungeonId"), dungeonId) ||
                    holds(idList(*chapter, "vecElitDungeonId"), dungeonId))) {
      return static_cast<int>(chapter->getInt("id"));
    }
  }
  return 0;
}

// 0 stands both for a dungeon without a prerequisite and for one without a record.
int DungeonDataManager::getPreDungeonId(int dungeonId) const {
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  return dungeon ? static_cast<int>(dungeon->getInt("unlockLevelId")) : 0;
}

int DungeonDataManager::getLatestChapterId() const {
  int latest = 0;
  for (int i = 0, n = statics().getChapterSize(); i < n; ++i) {
    StaticRecordPtr chapter = statics().getChapterInfoByIndex(i);
    if (!chapter) continue;
    const int id = static_cast<int>(chapter->getInt("id"));
    const std::vector<int> normal = idList(*chapter, "vecDungeonId");
    // A chapter counts as open when its first normal dungeon is unlocked and the map shows it.
    // Comparing ids makes the result independent of the record order, and the empty check has to
    // come before front(). With no open chapter the answer stays 0.
    if (id > latest && !normal.empty() && isDungeonUnlocked(normal.front()) &&
        worldMap().isChapterVisible(id)) {
      latest = id;
    }
  }
  return latest;
}

std::optional<DungeonDataManager::LatestDungeon> DungeonDataManager::getLatestDungeonId(
    int chapterId) const {
  StaticRecordPtr chapter = statics().getChapterInfo(chapterId);
  if (!chapter) return std::nullopt;
  // The first dungeon without a score wins, normal list before elite. With normal dungeons {1, 2,
  // 3} and scores on 1 and 2, the result is dungeon 3 at position 2. Positions start again at 0 in
  // the elite list.
  for (const char* field : {"vecDungeonId", "vecElitDungeonId"}) {
    const std::vector<int> ids = idList(*chapter, field);
    for (size_t i = 0; i < ids.size(); ++i) {
      if (getDungeonScore(ids[i]) == 0) return LatestDungeon{ids[i], static_cast<int>(i)};
    }
  }
  // Reached only when everything is scored: the last elite dungeon stands for the finished
  // chapter, and a chapter without elite dungeons has no answer.
  const std::vector<int> elite = idList(*chapter, "vecElitDungeonId");
  if (elite.empty()) return std::nullopt;
  return LatestDungeon{elite.back(), static_cast<int>(elite.size()) - 1};
}

std::optional<int> DungeonDataManager::getHeroAwardByChapterId(int chapterId) const {
  StaticRecordPtr chapter = statics().getChapterInfo(chapterId);
  if (!chapter) return std::nullopt;
  const std::vector<int> normal = idList(*chapter, "vecDungeonId");
  if (normal.empty()) return std::nullopt;
  // The first hero in record order with a dungeon unlock condition naming one of the chapter's
  // normal dungeons is taken; elite dungeons are not considered.
  for (int i = 0, n = statics().getHeroInfoSize(); i < n; ++i) {
    StaticRecordPtr hero = statics().getHeroInfoByIndex(i);
    auto conditions = hero ? hero->getList("vecUnlockConditions") : nullptr;
    if (!conditions) continue;
    for (int c = 0; c < conditions->getSize(); ++c) {
      StaticRecordPtr condition = conditions->at(c);
      if (condition && condition->getInt("unlockType") == e_UnlockConditionType_DungeonId &&
          holds(normal, static_cast<int>(condition->getInt("id")))) {
        return static_cast<int>(hero->getInt("id"));
      }
    }
  }
  return 0;
}

// Places {11, 12, 0} give 2. When no place is 0, find returns the end and the full size is
// counted.
int DungeonDataManager::activityStageCount(const ActiveDungeonDB& ladder) {
  const auto end = std::find(ladder.DungeonID.begin(), ladder.DungeonID.end(), uint16_t{0});
  return static_cast<int>(end - ladder.DungeonID.begin());
}

DungeonDataManager::Schedule DungeonDataManager::getDungeonShedule(int worldId) const {
  const ActiveDungeonDB* island = getActivityDungeonInfo(worldId);
  if (!island) return {1, 0, 0};
  // The current stage starts at 1 and moves up by one for each scored place. With three dungeons
  // and one score the result is stage 2 of 3.
  Schedule s{1, 0, 0};
  for (int i = 0; i < MAX_ACTIVE_SUB_DUNGEON_NUM; ++i) {
    const size_t at = static_cast<size_t>(i);
    // Score and DungeonID are checked separately against their own sizes, so either may be shorter
    // than the loop's limit.
    if (at < island->Score.size() && island->Score[at] > 0) ++s.current;
    if (at < island->DungeonID.size() && island->DungeonID[at] > 0) ++s.count;
  }
  // Once every dungeon is scored, current has run one past the end: three scores on three dungeons
  // make 4, which is pulled back to 3 and flagged as allDone.
  if (s.count < s.current) {
    s.current = s.count;
    s.allDone = 1;
  }
  return s;
}

const ActiveDungeonDB* DungeonDataManager::getActivityDungeonInfo(int worldId) const {
  return findWorld(activityDungeonDBs_, worldId);
}

const SmallPveDungeonDB* DungeonDataManager::getSmallPVEDungeonInfo(int worldId) const {
  return findWorld(smallPveDungeonDBs_, worldId);
}

const ResDungeonDB* DungeonDataManager::getResourceDungeonInfo(int worldId) const {
  return findWorld(resourceDungeonDBs_, worldId);
}

// The week is the server's (with the day offset), so every player sees an opening at the same
// moment whatever the device's clock or time zone.
int64_t DungeonDataManager::getActivityBeginTime(int dungeonId) const {
  const int64_t now = NativePlayer::instance().getServerTime();
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  // Without a record the activity is placed one second in the past, and getActivityEndTime gives
  // the same moment, so its time is already over.
  if (!dungeon) return now - 1;
  const int64_t local = now + config().serverDayOffsetSeconds;
  // Integer division rounds toward zero, so negative times need this adjustment to round down:
  // local = -1 gives day -1, not day 0.
  const int64_t days = local >= 0 ? local / kDay : (local - kDay + 1) / kDay;
  // Sunday is 0, so day 0 gives 4 and day 3 gives 0. The extra + 7 and second modulo keep the
  // result within 0 to 6 for negative days.
  const int64_t weekday = ((days + 4) % 7 + 7) % 7;  // day 0 of the epoch was a Thursday
  const int64_t secondOfDay = local - days * kDay;
  const int64_t duration = dungeon->getInt("duration") * kHour;
  std::optional<int64_t> earliest;
  if (auto openings = dungeon->getList("openTime")) {
    for (int i = 0; i < openings->getSize(); ++i) {
      StaticRecordPtr opening = openings->at(i);
      if (!opening || opening->getInt("timeType") != eTimeType_Week) continue;
      // Seconds from now to the opening, negative if it has begun. On Wednesday (3) at 20:00, an
      // opening on date 5 at hour 18 gives 2 * 86400 + 64800 - 72000 = 165600, which is 46 hours.
      const int64_t offset =
          (opening->getInt("date") - weekday) * kDay + opening->getInt("hour") * kHour - secondOfDay;
      // Drops an opening only once it has ended. One that began an hour ago and lasts two gives
      // -3600 + 7200 > 0, so it is kept and the returned begin time lies in the past.
      if (offset + duration <= 0) continue;
      if (!earliest || offset < *earliest) earliest = offset;
    }
  }
  return earliest ? now + *earliest : now - 1;
}

int64_t DungeonDataManager::getActivityEndTime(int dungeonId) const {
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  const int64_t begin = getActivityBeginTime(dungeonId);
  return dungeon ? begin + dungeon->getInt("duration") * kHour : begin;
}

// True when some island has a Value waiting, or an own mine was stamped more than an hour ago;
// exactly 3600 seconds is not enough. Islands that still have a dungeon count only through Value.
bool DungeonDataManager::canResourceIslandGather() const {
  const int64_t now = NativePlayer::instance().getServerTime();
  return std::any_of(resourceDungeonDBs_.begin(), resourceDungeonDBs_.end(),
                     [now](const ResDungeonDB& island) {
                       return island.Value > 0 ||
                              (island.DungeonID == 0 && secondsBetween(island.StartTime, now) > kGatherInterval);
                     });
}

// The 16-bit entries are widened to int for the comparison, so an id beyond their range simply
// matches nothing and needs no range check.
bool DungeonDataManager::isDungeonDone(int dungeonId) const {
  return std::find(doneDailyDungeonDBs_.begin(), doneDailyDungeonDBs_.end(), dungeonId) !=
         doneDailyDungeonDBs_.end();
}

// --- Island labels ---

void DungeonDataManager::setPVEIslandName(int chapterId) {
  // Chapter islands stand on the map under their chapter id in place of a dungeon id, which is why
  // the chapter id is looked up here.
  NativeIslandPtr island = worldMap().getIslandByDungeonId(chapterId);
  if (!island) return;
  const std::optional<LatestDungeon> latest = getLatestDungeonId(chapterId);
  // Without a latest dungeon the island keeps whatever label it has.
  if (!latest || latest->position < 0) return;
  island->getChildNode("level")->setText(std::to_string(latest->position + 1));
  if (StaticRecordPtr dungeon = statics().getDungeonInfo(latest->dungeonId)) {
    island->setIslandName(dungeonName(*dungeon));
    island->setChildVisible("islandName", true);
  }
  // The frame turns to frame_1 at the same moment the number restarts: both depend on all normal
  // dungeons being scored. A chapter whose first elite dungeon is next shows "1" with frame_1.
  const bool normal = getChapterType(chapterId) == ChapterType::normal;
  island->setChildVisible("frame", normal);
  island->setChildVisible("frame_1", !normal);
}

void DungeonDataManager::refreshResIsland(int worldId) {
  NativeIslandPtr island = worldMap().getIsland(worldId);
  if (!island) return;
  island->setChildVisible("frame", true);
  island->setIslandType(eIslandType_Resource);
  const ResDungeonDB* record = getResourceDungeonInfo(worldId);
  // With no record for the world, the frame shown above is hidden again together with both
  // portraits.
  if (!record) {
    for (const char* child : {"frame", "frame_1", "portrait", "portrait1"}) {
      island->setChildVisible(child, false);
    }
    return;
  }
  // Tested before DestUserID, because setResourceDungeonMine clears only the dungeon id and a won
  // island may still carry its former owner's data. The user name is emptied for the same reason.
  if (record->DungeonID == 0) {
    island->setChildVisible("portrait1", true);
    island->setChildVisible("portrait", false);
    island->setIslandName(text(kOwnMineText));
    island->setUserName("");
    return;
  }
  // No opposing user: the island takes the name of its static dungeon. Otherwise the user's name
  // and level are shown and the island name is emptied, so the two names do not appear together.
  if (record->DestUserID == 0) {
    if (StaticRecordPtr dungeon = statics().getDungeonInfo(record->DungeonID)) {
      island->setIslandName(dungeonName(*dungeon));
    }
  } else {
    island->setUserName(record->DestName);
    island->setIslandName("");
    island->getChildNode("level")->setText(std::to_string(record->DestLvl));
  }
  island->setChildVisible("portrait1", false);
  island->setChildVisible("portrait", true);
}

// --- Replies ---

void DungeonDataManager::netCallback(int msgId, const Message& message) {
  // Returns nothing, so a case can log and leave in one statement; an incomplete reply changes
  // neither the lists nor the map.
  auto shortReply = [msgId] { log("short create-island reply " + std::to_string(msgId) + " ignored"); };
  switch (msgId) {
    case _MSG_RESP_CREATE_SMALL_PVE_DUNGEON: {
      const auto reply = msg::read_buffer<MSG_RESP_CREATE_SMALL_PVE_DUNGEON>(message);
      if (!reply.complete) return shortReply();
      // Passing true for isNew tells the map that this island has just appeared, unlike those
      // restored at login.
      insertSmallPVEDungeonInfo(reply.value.SmallPveDungeonDB, true);
      MainMenu_getModule().setFightTipShow(true);
      break;
    }
    case _MSG_RESP_CREATE_ACTIVE_DUNGEON: {
      const auto reply = msg::read_buffer<MSG_RESP_CREATE_ACTIVE_DUNGEON>(message);
      if (!reply.complete) return shortReply();
      insertActivityDungeonInfo(reply.value.ActiveDungeonDB, true);
      MainMenu_getModule().setFightTipShow(true);
      break;
    }
    case _MSG_RESP_CREATE_RES_DUNGEON: {
      const auto reply = msg::read_buffer<MSG_RESP_CREATE_RES_DUNGEON>(message);
      if (!reply.complete) return shortReply();
      // The operation panel is hidden only once the reply has proved complete, before the new
      // island is placed.
      DungeonOperationPanel_getModule().show(false);
      insertResourceDungeonInfo(reply.value.ResDungeonDB, true);
      MainMenu_getModule().setFightTipShow(true);
      break;
    }
    case _MSG_RESP_CREATE_PVP_DUNGEON: {
      const auto* reply = message.as<MSG_RESP_CREATE_PVP_DUNGEON>();
      if (!reply) return shortReply();
      // Len counts the entries; a count beyond what the record holds reads only what is there.
      const size_t count = std::min<size_t>(reply->Len, reply->PvpDungeonDB.size());
      for (size_t i = 0; i < count; ++i) insertPVPDungeonInfo(reply->PvpDungeonDB[i]);
      break;
    }
    default:
      break;
  }
}
