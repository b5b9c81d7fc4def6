/*
 * Tracks achievement progress per mark: the login answer replaces the values and the finished ids,
 * and later updates overwrite one value at a time. The finished ids give each mark's next level,
 * and from that follow the shown record, the stars, the claimable state and the sort order. The
 * next levels are derived late, in the first refreshRecvNum after login, which recognises that
 * case by the empty count. InitAchievement must have registered the callback name before the two
 * answers can reach netCallback.
 */
#include "src/Logic/AchievementManager.h"

#include <algorithm>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ReadAnswer.h"
#include "src/Msg/TaskMessages.h"
#include "src/UI/AchievementPanel.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/Vitality/VitalityManager.h"

namespace {

constexpr const char* kPath = "src/Logic/AchievementManager";
CLIENT_MODULE(AchievementManager, kPath);

constexpr const char* kNetCallback = "AchievementManager_NetCallback";
constexpr int kMaxStars = 3;

StaticRecordPtr levelRecord(int mark, int level) {
  return StaticDataManager::instance().getAchievementInfoByMarkAndLvl(mark, level);
}

}  // namespace

AchievementManager& AchievementManager_getModule() {
  return ModuleTable::instance().access<AchievementManager>(kPath);
}

void AchievementManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    AchievementManager_getModule().netCallback(msgId, message);
  });
}

void AchievementManager::InitAchievement() {
  achievementMarkData.clear();
  achievementValueInfos.clear();
  achievementCurSubMark.clear();
  completeAchievement.clear();
  achievementNum.reset();
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgRawHandler(_MSG_RESP_PLAYER_DATA_ACHIEVEMENT, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_ACHIEVEMENT_UPDATE, kNetCallback);
  TaskManager_getModule().InitTaskData();
}

void AchievementManager::initAchievementLevel() {
  for (int id : completeAchievement) setAchievementCurSubMark(id);
}

void AchievementManager::setAchievementCurSubMark(int achievementId) {
  const StaticRecordPtr record = StaticDataManager::instance().getAchievementInfo(achievementId);
  if (!record) return;
  const int mark = static_cast<int>(record->getInt("type"));
  const int level = static_cast<int>(record->getInt("level"));
  // An existing entry is kept by try_emplace and raised separately: finishing level 2 gives next
  // level 3, and a later call for level 1 leaves the 3.
  auto [next, added] = achievementCurSubMark.try_emplace(mark, level + 1);
  if (!added && next->second <= level) next->second = level + 1;
  refeshAchievementUI(mark);
}

void AchievementManager::refeshAchievementUI(int mark) {
  auto found = std::find(achievementMarkData.begin(), achievementMarkData.end(), mark);
  if (found == achievementMarkData.end()) return;
  // The row is the mark's zero-based position in achievementMarkData, so sorting that list can
  // change it.
  AchievementPanel_getModule().AchievementPanel_RefreshCell(static_cast<int>(found - achievementMarkData.begin()));
}

int AchievementManager::nextLevel(int mark) const {
  auto found = achievementCurSubMark.find(mark);
  return found == achievementCurSubMark.end() ? 1 : found->second;
}

int AchievementManager::lastLevelFound(int mark) const {
  int last = 0;
  // The walk stops at the first missing record, so levels must follow without gaps: records for 1,
  // 2 and 4 give 2.
  for (int level = 1; level <= MAX_ACHIEVEMENT_MARK_NUM; ++level) {
    const StaticRecordPtr record = levelRecord(mark, level);
    if (!record) break;
    last = static_cast<int>(record->getInt("level"));
  }
  return last;
}

// At least 1 even for a mark without records; shownAchievement then looks up level 1 and finds
// nothing.
int AchievementManager::getAchievementMaxLevel(int mark) const { return std::max(lastLevelFound(mark), 1); }

StaticRecordPtr AchievementManager::shownAchievement(int mark) const {
  // The next level is held at the last existing one: with three levels and next level 4, the level
  // 3 record stays shown.
  return levelRecord(mark, std::min(nextLevel(mark), getAchievementMaxLevel(mark)));
}

int AchievementManager::getAchievementCurSubMark(int mark) const {
  const StaticRecordPtr shown = shownAchievement(mark);
  return shown ? static_cast<int>(shown->getInt("id")) : 0;
}

// With last level 3, next level 4 means finished. A mark without records counts as finished too,
// since 0 is below 1.
bool AchievementManager::isFinishedAllAchievement(int mark) const { return lastLevelFound(mark) < nextLevel(mark); }

long long AchievementManager::getAchievementValue(int mark) const {
  auto found = achievementValueInfos.find(mark);
  return found == achievementValueInfos.end() ? 0 : found->second;
}

long long AchievementManager::getAchievementNeed(const StaticRecordPtr& achievement) {
  // Only the first condition is read; a missing record or an empty list gives 0, which a value of
  // 0 already meets.
  const auto list = achievement ? achievement->getList("condition") : nullptr;
  const StaticRecordPtr condition = list && list->getSize() > 0 ? list->at(0) : nullptr;
  return condition ? condition->getInt("value") : 0;
}

int AchievementManager::getAchievementStars(int mark) const {
  if (isFinishedAllAchievement(mark)) return kMaxStars;
  const StaticRecordPtr shown = shownAchievement(mark);
  return shown ? std::min(static_cast<int>(shown->getInt("level")) - 1, kMaxStars) : 0;
}

bool AchievementManager::isAchievementClaimable(int mark) const {
  const StaticRecordPtr shown = shownAchievement(mark);
  if (!shown || isFinishedAllAchievement(mark)) return false;
  const int id = static_cast<int>(shown->getInt("id"));
  // The finished ids are checked as well because the next level may not have been derived from
  // them yet, and the shown record could then be one already completed.
  if (std::find(completeAchievement.begin(), completeAchievement.end(), id) != completeAchievement.end()) return false;
  return getAchievementValue(mark) >= getAchievementNeed(shown);
}

void AchievementManager::sortAchieveMentMark() {
  if (achievementMarkData.empty()) return;
  std::vector<int> reaching, inProgress, done;
  for (int mark : achievementMarkData) {
    // Finished marks are sorted out first: their shown record is the last level, whose need is
    // usually met, so the next test would take them as reaching.
    if (isFinishedAllAchievement(mark)) {
      done.push_back(mark);
    } else if (getAchievementValue(mark) >= getAchievementNeed(shownAchievement(mark))) {
      reaching.push_back(mark);
    } else {
      inProgress.push_back(mark);
    }
  }
  reaching.insert(reaching.end(), inProgress.begin(), inProgress.end());
  reaching.insert(reaching.end(), done.begin(), done.end());
  achievementMarkData = std::move(reaching);
  AchievementPanel_getModule().refreshAchievementList();
}

void AchievementManager::refreshRecvNum() {
  if (!achievementNum) initAchievementLevel();
  int count = 0;
  // Counts over the static marks and not achievementMarkData, so the badge does not depend on the
  // screen's list being filled.
  for (int mark : StaticDataManager::instance().getAchievementMark()) count += isAchievementClaimable(mark) ? 1 : 0;
  achievementNum = count;
  AchievementPanel_getModule().refreshAchievementPrompt();
  MainMenu_getModule().MainMenu_refreshAchievementNumberText();
}

void AchievementManager::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_PLAYER_DATA_ACHIEVEMENT) {
    onLoginData(message);
  } else if (msgId == _MSG_RESP_ACHIEVEMENT_UPDATE) {
    onValueUpdate(message);
  }
}

void AchievementManager::onLoginData(const Message& message) {
  auto answer = msg::read_answer<Msg_Resp_play_data_achievement>(message, kNetCallback);
  // An answer that cannot be read leaves the former state as it was, since clearing starts below.
  if (!answer) return;
  achievementNum.reset();
  achievementValueInfos.clear();
  achievementCurSubMark.clear();
  completeAchievement.clear();
  // The task and vitality data are handed over before the DBs_Len test, so they arrive even when
  // the answer holds no achievement entries.
  TaskManager& tasks = TaskManager_getModule();
  tasks.initMainTaskDB(answer->MainTask);
  tasks.initDailyTaskDB(std::move(answer->DailyTaskDB));
  VitalityManager_getModule().initVitalityData(std::move(answer->ActivityTaskDB));
  if (answer->DBs_Len == 0) return;
  for (uint16_t id : answer->FinishedID) {
    if (id != 0) completeAchievement.push_back(id);
  }
  for (const auto& entry : answer->AchievementDBs) {
    if (entry.Mark == 0) continue;
    achievementValueInfos[entry.Mark] = entry.Value;
    // Two marks also feed other managers; their values stay in the map like the rest.
    if (entry.Mark == E_AchievementMark_PictureIdx) ChangeIconManager_getModule().setIconIndex(entry.Value);
    if (entry.Mark == E_AchievementMark_AntiAddiction) AntiAddictionManager_getModule().setAntiAddictionState(entry.Value);
  }
}

void AchievementManager::onValueUpdate(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_achievement_updata>(message, kNetCallback);
  if (!answer) return;
  achievementValueInfos[answer->Mark] = answer->Value;
  refeshAchievementUI(answer->Mark);
  refreshRecvNum();
}
