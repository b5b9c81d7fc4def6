/*
 * Tracks the main task and the daily tasks, works out which rewards can be claimed, and carries
 * claims to the server and back. Messages enter at netCallback and go to one handler each, which
 * updates the task data and then the panels that show it. A sent claim is listed until its answer
 * comes; after the time-out it moves to an overdue list, so that a late answer still updates the
 * task without any effects. InitTaskData has to run before daily answers can arrive, as it
 * registers them. After a battle, battleTaskData adds the counted kills and card uses to the daily
 * tasks.
 */
#include "src/Logic/TaskManager.h"

#include <algorithm>

#include "host/Analytics.h"
#include "host/BattleEngine.h"
#include "host/BuildManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Config.h"
#include "src/Msg/ReadAnswer.h"
#include "src/UI/AchievementPanel.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/TaskMainPanel.h"
#include "src/UI/TaskPanel.h"

namespace {

constexpr const char* kPath = "src/Logic/TaskManager";
CLIENT_MODULE(TaskManager, kPath);

constexpr const char* kNetCallback = "TaskManager_NetCallback";
constexpr int kRefusedText = 55074;
constexpr int kClaimedText = 55075;
constexpr int kClaimSound = 11004;
constexpr Color kGreen{0, 255, 0};

// The daily task a claim's answer names; a refusal names none.
std::optional<int> taskNamed(const Msg_Resp_Daily_Task_Complete& answer) {
  return answer.TaskID != 0 ? std::optional<int>(answer.TaskID) : std::nullopt;
}

// Levels above the first of every owned card of the catalogue.
long long levelsGainedOver(const CardManager& cards) {
  long long sum = 0;
  // Catalogue positions start at 1, so the last one is included.
  for (int i = 1; i <= cards.getAllCardNums(); ++i) {
    const CardId card = cards.getCardIdByIndex(i, eCardQuality_All);
    // A card at level 1 adds nothing: owned cards at levels 1, 3 and 5 give 0 + 2 + 4 = 6.
    if (cards.isCardOwned(card.kind, card.id)) sum += cards.getCardLevel(card.kind, card.id) - 1;
  }
  return sum;
}

using TaskCondition = TaskManager::TaskCondition;

// A zero field in the condition accepts anything, and every non-zero field has to agree. With only
// targetType set, any kill of that card type counts, whoever made it.
bool killMatches(const TaskCondition& c, const BattleEngine::CardKill& kill) {
  if (c.targetType != 0 && c.targetType != kill.DestCardType) return false;
  if (c.srcType != 0 && c.srcType != kill.SrcCardType) return false;
  if (c.srcId != 0 && c.srcId != kill.SrcCardID) return false;
  if (c.targetId == 0) return true;
  if (c.targetType == E_CardType_Soldier) {
    // A soldier target names a model: every soldier of that model counts.
    const StaticRecordPtr soldier = StaticDataManager::instance().getSoldierInfo(kill.DestCardID);
    // A soldier without a static record matches no model.
    return soldier && soldier->getInt("modelId") == c.targetId;
  }
  return c.targetId == kill.DestCardID;
}

// Here srcType and srcId describe a mana rule, not a source card: 1 asks for exactly srcId, 2 for
// at least and 3 for at most that cost. With srcType 2 and srcId 5, a card costing 6 counts and
// one costing 4 does not.
bool useMatches(const TaskCondition& c, const BattleEngine::CardUse& use) {
  if (c.targetType != 0 && c.targetType != use.CardType) return false;
  if (c.targetId != 0 && c.targetId != use.BaseID) return false;
  const int cost = BattleTool_GetCardCostMana(use.CardType, use.BaseID);
  switch (c.srcType) {
    case 1: return cost == c.srcId;
    case 2: return cost >= c.srcId;
    case 3: return cost <= c.srcId;
    default: return true;  // no mana rule
  }
}

void log(const std::string& line) { GameHost::instance().cclog(line); }

// Called when the wait for a claim ends, by its answer or by the time-out, so the refresh is
// switched on in both cases.
void releaseCounters() { MainHomePanel_getModule().setRefreshResInfo(true); }

std::string taskName(const StaticRecordPtr& task) {
  // A task without a static record gives an empty name, so callers can pass the result on without
  // a null check.
  return task ? MapResumeManager::instance().getContent(static_cast<int>(task->getInt("nameId"))) : std::string{};
}

}  // namespace

TaskManager& TaskManager_getModule() { return ModuleTable::instance().access<TaskManager>(kPath); }

bool TaskManager::initialise() {
  NetWorker& net = NetWorker::instance();
  // Only the two main task answers are bound here; InitTaskData binds them again together with the
  // daily ones.
  for (int id : {_MSG_RESP_UPDATE_TASK, _MSG_RESP_TASK_COMPLETE}) net.RegisterMsgRawHandler(id, kNetCallback);
  return true;
}

void TaskManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    TaskManager_getModule().netCallback(msgId, message);
  });
}

// Empties the task data and the prompt counts, then binds all five answers. Claims already sent
// stay listed, so their answers can still be matched.
void TaskManager::InitTaskData() {
  MainTaskDB = {};
  DailyTaskDB.clear();
  mainTaskNum = dailyTaskNum = 0;
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_UPDATE_TASK, _MSG_RESP_TASK_COMPLETE, _MSG_RESP_DAILY_TASK_COMPLETE,
                 _MSG_RESP_UPDATE_DAILY_TASK, _MSG_RESP_RESET_DAILY_TASK}) {
    net.RegisterMsgRawHandler(id, kNetCallback);
  }
}

StaticRecordPtr TaskManager::getTaskStaticDB(int taskId) const {
  return StaticDataManager::instance().getTaskInfo(taskId);
}

TaskManager::TaskCondition TaskManager::readCondition(const StaticRecord& task) {
  const auto list = task.getList("condition");
  // Only the first entry of the condition list is used; a missing or empty list gives a default
  // condition.
  const StaticRecordPtr c = list && list->getSize() > 0 ? list->at(0) : nullptr;
  if (!c) return {};
  return {static_cast<int>(c->getInt("conditionId")), static_cast<int>(c->getInt("targetId")),
          static_cast<int>(c->getInt("targetType")),  static_cast<int>(c->getInt("srcType")),
          static_cast<int>(c->getInt("srcId")),       c->getInt("value")};
}

const TaskManager::TaskCondition& TaskManager::conditionOf(const StaticRecordPtr& task) const {
  return conditions_.of(task, readCondition);
}

// Parses the record afresh on each call, which lets it work without the stored conditions that
// conditionOf uses. No task needs 0.
long long TaskManager::getTaskNeed(const StaticRecordPtr& task) { return task ? readCondition(*task).value : 0; }

// The argument is ignored: the result is for the current main task, or empty when that task has no
// static record.
std::optional<TaskManager::ValueAndNeed> TaskManager::getTaskValueAndNeed(int) const {
  const StaticRecordPtr task = getCurMainTaskStaticDB();
  if (!task) return std::nullopt;
  return mainTaskProgress(task);
}

TaskManager::ValueAndNeed TaskManager::mainTaskProgress(const StaticRecordPtr& task) const {
  const TaskCondition& c = conditionOf(task);
  // The server's value is the starting point. The conditions listed below read the client's own
  // state instead, so their progress can move without a task update from the server.
  long long value = MainTaskDB.Value;
  switch (c.conditionId) {
    case E_TaskCondition_PlayerLvl: value = NativePlayer::instance().getPlayerLevel(); break;
    case E_TaskCondition_Arena_Lvl: value = NativePlayer::instance().getArenaLvl(); break;
    case E_TaskCondition_BuildUpgrade: value = BuildManager::instance().getBuildingLevel(c.targetId); break;
    // The comparison turns the score into 0 or 1, so a need of 1 is met by any score above zero.
    case E_TaskCondition_PassDungeon_ID: value = DungeonDataManager_getModule().getDungeonScore(c.targetId) > 0; break;
    case E_TaskCondition_CardLvlUp: value = cardLevelsGained(); break;
    default: break;
  }
  return ValueAndNeed{value, c.value};
}

long long TaskManager::cardLevelsGained() const {
  const CardManager& cards = CardManager_getModule();
  // Walking the whole catalogue is repeated only when the card revision differs from the one the
  // stored sum was made for.
  if (!cardLevels_ || cardLevels_->revision != cards.cardsRevision()) {
    cardLevels_ = CardLevels{cards.cardsRevision(), levelsGainedOver(cards)};
  }
  return cardLevels_->gained;
}

bool TaskManager::isMainTaskClaimable() const {
  if (MainTaskDB.Flag == 1) return false;
  const auto progress = getTaskValueAndNeed(MainTaskDB.BaseID);
  // Reaching the need exactly is enough: value 5 of 5 can be claimed, 4 of 5 cannot. Without a
  // static record there is no progress and so no claim.
  return progress && progress->need <= progress->value;
}

bool TaskManager::isDailyTaskClaimable(const TaskProgress& task) const {
  if (task.Flag == 1) return false;
  const StaticRecordPtr record = getTaskStaticDB(task.BaseID);
  // Daily tasks are judged by their stored Value alone, without the client state that
  // mainTaskProgress reads.
  return record && task.Value >= conditionOf(record).value;
}

void TaskManager::sortDailyTaskDB() {
  // Each list keeps the order of arrival. Tasks A in progress, B taken, C claimable and D in
  // progress come out as C, A, D, B.
  std::vector<TaskProgress> claimable, inProgress, taken;
  for (const TaskProgress& task : DailyTaskDB) {
    // A task without a static record is left out of all three lists, so it is gone from
    // DailyTaskDB after the sort.
    if (!getTaskStaticDB(task.BaseID)) continue;
    if (task.Flag == 1) {
      taken.push_back(task);
    } else if (isDailyTaskClaimable(task)) {
      claimable.push_back(task);
    } else {
      inProgress.push_back(task);
    }
  }
  claimable.insert(claimable.end(), inProgress.begin(), inProgress.end());
  claimable.insert(claimable.end(), taken.begin(), taken.end());
  // Replaces the storage, so pointers handed out earlier by getDailyTaskData or
  // getDailyTaskDataByTaskId must not be used after a sort.
  DailyTaskDB = std::move(claimable);
}

// While daily tasks are closed the count is 0, even if records are held.
int TaskManager::getDailyTaskNums() const { return isOpenDailyTask ? static_cast<int>(DailyTaskDB.size()) : 0; }

const TaskProgress* TaskManager::getDailyTaskData(int position) const {
  // Positions start at 1: position 1 is element 0, while 0 and size + 1 give nullptr.
  if (position < 1 || position > static_cast<int>(DailyTaskDB.size())) return nullptr;
  return &DailyTaskDB[static_cast<size_t>(position - 1)];
}

const TaskProgress* TaskManager::getDailyTaskDataByTaskId(int taskId) const {
  auto found = std::find_if(DailyTaskDB.begin(), DailyTaskDB.end(),
                            [taskId](const TaskProgress& task) { return task.BaseID == taskId; });
  return found == DailyTaskDB.end() ? nullptr : &*found;
}

int TaskManager::getDailyTaskFinishedNums() const {
  return static_cast<int>(
      std::count_if(DailyTaskDB.begin(), DailyTaskDB.end(), [](const TaskProgress& task) { return task.Flag == 1; }));
}

// Recounts the claimable rewards, at most 1 for the main task plus the daily ones, and redraws the
// prompts only if a count has changed. It can therefore be called after any update without
// needless drawing.
void TaskManager::refreshTaskNum() {
  bool changed = false;
  if (MainTaskDB.Flag != 1) {
    const int now = isMainTaskClaimable() ? 1 : 0;
    if (now != mainTaskNum) {
      mainTaskNum = now;
      AchievementPanel_getModule().AchievementPanel_TaskRefreshCell(0);
      changed = true;
    }
  } else if (mainTaskNum != 0) {
    // Once the main reward is taken its share of the count drops to 0.
    mainTaskNum = 0;
    changed = true;
  }
  const int daily = static_cast<int>(std::count_if(DailyTaskDB.begin(), DailyTaskDB.end(),
                                                   [this](const TaskProgress& t) { return isDailyTaskClaimable(t); }));
  if (daily != dailyTaskNum) {
    dailyTaskNum = daily;
    changed = true;
  }
  if (!changed) return;
  AchievementPanel_getModule().refreshTaskPrompt();
  MainMenu_getModule().MainMenu_refreshTaskNumberText();
}

// Rebuilds the table from the daily tasks as they stand now. getfirstCanGetTask reads that
// snapshot, so this has to run first whenever the tasks have changed.
int TaskManager::initCanGetTaskNums() {
  canGetTaskTable.clear();
  for (const TaskProgress& task : DailyTaskDB) {
    if (isDailyTaskClaimable(task)) canGetTaskTable.push_back({E_TaskType_Daily, task.BaseID});
  }
  return static_cast<int>(canGetTaskTable.size());
}

std::optional<TaskManager::CanGetTask> TaskManager::getfirstCanGetTask() const {
  if (canGetTaskTable.empty()) return std::nullopt;
  return canGetTaskTable.front();
}

// Counts the events of the engine's battle lists that fit the task's condition. Conditions other
// than killing or using cards get 0 from a battle.
int TaskManager::countBattleProgress(const StaticRecordPtr& task) const {
  const TaskCondition& c = conditionOf(task);
  BattleEngine& engine = BattleEngine::instance();
  if (c.conditionId == E_TaskCondition_KillCard) {
    const auto kills = engine.getCardKillInfo();
    return static_cast<int>(std::count_if(kills.begin(), kills.end(), [&c](const auto& k) { return killMatches(c, k); }));
  }
  if (c.conditionId == E_TaskCondition_UseCard) {
    const auto uses = engine.getUseCardInfo();
    return static_cast<int>(std::count_if(uses.begin(), uses.end(), [&c](const auto& u) { return useMatches(c, u); }));
  }
  return 0;
}

void TaskManager::battleTaskData() {
  if (battleCounted_) {
    GameHost::instance().cclog("TaskManager: the last battle's progress is already counted");
    return;
  }
  // Set before the counting, so a second call returns above; otherwise the same kills would be
  // added and sent twice.
  battleCounted_ = true;
  for (TaskProgress& task : DailyTaskDB) {
    if (task.Flag == 1) continue;
    const StaticRecordPtr record = getTaskStaticDB(task.BaseID);
    if (!record) continue;
    const int n = countBattleProgress(record);
    if (n == 0) continue;
    // The value rises locally at once, while the server is sent only the increase: with 3 stored
    // and 2 counted, the task shows 5 and the message carries 2.
    task.Value += n;
    requestUpdateDailyTask(task.BaseID, n);
  }
}

// One wait serves the whole list: when it runs out, every claim still waiting becomes overdue at
// once. The list is captured by reference and so must outlive the wait; the callers pass members
// of the manager.
void TaskManager::awaitClaim(Claims& claims, int taskId, std::function<void()> onTimeout) {
  claims.waiting.push_back(taskId);
  claims.wait.start([&claims, onTimeout = std::move(onTimeout)] {
    // Appended behind the claims that were overdue before, which keeps the list oldest first.
    claims.overdue.insert(claims.overdue.end(), claims.waiting.begin(), claims.waiting.end());
    claims.waiting.clear();
    releaseCounters();
    if (onTimeout) onTimeout();
  });
}

// Finds the claim an answer belongs to and removes it. With 7 overdue and 7 and 9 waiting, a first
// answer for 7 is Late, a second one is Awaited, and an answer for 4 is Unasked.
TaskManager::ClaimAnswer TaskManager::takeClaim(Claims& claims, std::optional<int> taskId) {
  auto take = [taskId](std::vector<int>& claimIds) {
    // Without an id the oldest claim is taken. On an empty list begin equals end, so the check
    // below covers both cases.
    const auto found = taskId ? std::find(claimIds.begin(), claimIds.end(), *taskId) : claimIds.begin();
    if (found == claimIds.end()) return false;
    claimIds.erase(found);
    return true;
  };
  // Answers come in the order of their claims, and every overdue claim was sent before those
  // still waiting.
  if (take(claims.overdue)) return ClaimAnswer::Late;
  if (!take(claims.waiting)) return ClaimAnswer::Unasked;
  // The wait goes on as long as another claim still needs it.
  if (claims.waiting.empty()) claims.wait.stop();
  return ClaimAnswer::Awaited;
}

// Allows one main claim in flight and returns false for a further one. This matters because the
// answer cannot be matched by the id that was claimed.
bool TaskManager::requestFinishedMainTask() {
  if (mainClaimInFlight_) return false;
  mainClaimInFlight_ = true;
  msg::write_buffer(Msg_Request_Task_Complete{});
  // The time-out lets the player claim again; the old claim stays in the overdue list, so its late
  // answer is not mistaken for the new one's.
  awaitClaim(mainClaims_, MainTaskDB.BaseID, [this] { mainClaimInFlight_ = false; });
  if (config().isNeedAnalytics) Analytics::instance().missionCompleted(taskName(getCurMainTaskStaticDB()));
  return true;
}

// Several daily claims may be open together, since a successful answer names its task.
void TaskManager::requestFinishedDailyTask(int taskId) {
  msg::write_buffer(Msg_Request_Daily_Task_Complete{.TaskID = static_cast<uint16_t>(taskId)});
  awaitClaim(dailyClaims_, taskId, {});
}

void TaskManager::requestUpdateDailyTask(int taskId, int delta) {
  msg::write_buffer(Msg_Request_Update_Daily_Task{.BaseID = static_cast<uint16_t>(taskId), .Value = delta});
}

void TaskManager::requestResetDailyTask(int taskId, int costType) {
  msg::write_buffer(
      Msg_Request_ResetDailyTask{.BaseID = static_cast<uint16_t>(taskId), .CostType = static_cast<uint8_t>(costType)});
}

void TaskManager::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_UPDATE_TASK: onUpdateTask(message); break;
    case _MSG_RESP_TASK_COMPLETE: onTaskComplete(message); break;
    case _MSG_RESP_DAILY_TASK_COMPLETE: onDailyTaskComplete(message); break;
    case _MSG_RESP_UPDATE_DAILY_TASK: onUpdateDailyTask(message); break;
    case _MSG_RESP_RESET_DAILY_TASK: onResetDailyTask(message); break;
    default: break;
  }
}

void TaskManager::onUpdateTask(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Update_Task>(message, kNetCallback);
  if (!answer) return;
  MainTaskDB.BaseID = answer->BaseID;
  MainTaskDB.Value = answer->Value;
  AchievementPanel_getModule().refreshTaskList();
  // Runs after the new id and value are stored, because the count judges the task from them.
  refreshTaskNum();
  if (config().isNeedAnalytics) Analytics::instance().missionBegin(taskName(getCurMainTaskStaticDB()));
}

void TaskManager::onTaskComplete(const Message& message) {
  // The answer names the step done, not the one claimed: it answers the oldest main claim.
  const auto taken = takeAnswer<Msg_Resp_Task_Complete>(
      message, kNetCallback,
      [this](const Msg_Resp_Task_Complete&) { return takeClaim(mainClaims_, std::nullopt); });
  if (!taken) return;
  const ClaimAnswer claim = taken->awaited;
  if (claim == ClaimAnswer::Unasked) {
    return log("TaskManager: main task claim answer ignored: no claim was sent");
  }
  const Msg_Resp_Task_Complete& answer = taken->reply;
  // A late answer leaves a claim sent after it waiting.
  if (claim == ClaimAnswer::Awaited || mainClaims_.waiting.empty()) mainClaimInFlight_ = false;
  // For a late answer the counters were already released by the time-out.
  if (claim == ClaimAnswer::Awaited) releaseCounters();
  TaskMainPanel& screen = TaskMainPanel_getModule();
  if (claim == ClaimAnswer::Late) {
    log("TaskManager: late main task claim answer: the task is updated, nothing is shown");
    // A late refusal changes nothing.
    if (answer.CompleteTaskID == 0) return;
    MainTaskDB = answer.TaskDB;
    screen.refreshMainTaskInfo();
    AchievementPanel_getModule().refreshTaskList();
    return;
  }
  // An answer that names no completed step is a refusal: the task stays as it was and the player
  // is told.
  if (answer.CompleteTaskID == 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  AudioEngine_getModule().playEffectById(kClaimSound, false);
  // Started while MainTaskDB still holds the completed step; the next one replaces it just below.
  screen.playCompleteEffect();
  MainTaskDB = answer.TaskDB;
  WindTextPanel::instance().pushString(kClaimedText, kGreen);
  screen.refreshMainTaskInfo();
  // The achievement screen's task row must not offer the claimed step again.
  AchievementPanel_getModule().refreshTaskList();
}

void TaskManager::onDailyTaskComplete(const Message& message) {
  // A refusal names no task: it answers the oldest daily claim.
  const auto taken = takeAnswer<Msg_Resp_Daily_Task_Complete>(
      message, kNetCallback, [this](const Msg_Resp_Daily_Task_Complete& answer) {
        return takeClaim(dailyClaims_, taskNamed(answer));
      });
  if (!taken) return;
  const ClaimAnswer claim = taken->awaited;
  if (claim == ClaimAnswer::Unasked) {
    return log("TaskManager: daily task claim answer ignored: no such claim was sent");
  }
  if (claim == ClaimAnswer::Awaited) releaseCounters();
  const std::optional<int> named = taskNamed(taken->reply);
  if (claim == ClaimAnswer::Late) {
    log("TaskManager: late daily task claim answer: the task is updated, nothing is shown");
    // A late refusal names no task, so there is nothing to mark.
    if (named) markDailyTaskTaken(*named);
    return;
  }
  TaskPanel& screen = TaskPanel_getModule();
  if (!named) {
    WindTextPanel::instance().pushString(kRefusedText);
    // A refusal closes the task panel only if it is in the state for collecting a reward.
    if (screen.curShowState == E_TaskShowState_Get) screen.show(false);
    return;
  }
  AudioEngine_getModule().playEffectById(kClaimSound, false);
  // The task is marked and the lists are redrawn before the effects start, so the effects play
  // over the new state.
  markDailyTaskTaken(*named);
  screen.drawTaskEffect(*named);
  screen.playRecvEffect(*named);
  WindTextPanel::instance().pushString(kClaimedText, kGreen);
}

void TaskManager::markDailyTaskTaken(int taskId) {
  auto found = std::find_if(DailyTaskDB.begin(), DailyTaskDB.end(),
                            [taskId](const TaskProgress& task) { return task.BaseID == taskId; });
  // An id that is no longer in the list marks nothing, but both screens are redrawn all the same.
  if (found != DailyTaskDB.end()) found->Flag = 1;
  TaskPanel_getModule().refreshTaskList();
  AchievementPanel_getModule().refreshTaskList();  // its row must not offer the claim again
}

void TaskManager::onUpdateDailyTask(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Update_Daily_Task>(message, kNetCallback);
  if (!answer) return;
  for (TaskProgress& task : DailyTaskDB) {
    // Overwrites and does not add, because battleTaskData has already raised the local value: with
    // 5 shown and a total of 5 answered it stays 5, where adding would give 10.
    if (task.BaseID == answer->BaseID) task.Value = answer->Value;  // the server's total
  }
  TaskPanel_getModule().refreshTaskList();
}

void TaskManager::onResetDailyTask(const Message& message) {
  auto answer = msg::read_answer<Msg_Resp_ResetDailyTask>(message, kNetCallback);
  if (!answer) return;
  // The list is moved out of the answer, which is why the answer is not const. The panel is
  // refreshed last, after the new list has been handed over.
  initDailyTaskDB(std::move(answer->DailyTaskDB));
  setRefreshedDailyTask(1);
  TaskPanel_getModule().refreshTaskList();
}
