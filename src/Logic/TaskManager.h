#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/Message.h"
#include "host/StaticDataManager.h"
#include "src/Msg/TaskMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/PerRecord.h"
#include "src/UI/AnswerWait.h"

// Task types of a static task record, and the two modes of the daily task screen.
inline constexpr int E_TaskType_Main = 1;
inline constexpr int E_TaskType_Daily = 2;
inline constexpr int E_TaskShowState_look = 1;
inline constexpr int E_TaskShowState_Get = 2;
// The daily tasks are switched on; nothing changes it at run time.
inline constexpr bool isOpenDailyTask = true;

// The player's main task (the current step of a chain) and daily tasks as the server reports
// them. The main task's progress is worked out here for what the client can see itself; the
// battle-driven daily tasks are counted from the engine's battle logs and reported as deltas.
// Task descriptions are static records ("task" table); this model holds only progress.
class TaskManager final : public Module {
 public:
  struct CanGetTask {
    int taskType{};
    int taskId{};
    friend bool operator==(const CanGetTask&, const CanGetTask&) = default;
  };
  // The condition of a static task record (its one-entry `condition` list).
  struct TaskCondition {
    int conditionId{}, targetId{}, targetType{}, srcType{}, srcId{};
    long long value{};
  };
  struct ValueAndNeed {
    long long value{};
    long long need{};
    friend bool operator==(const ValueAndNeed&, const ValueAndNeed&) = default;
  };

  // Binds the main-task update and claim answers to TaskManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // Login reset: empties both lists and counts, binds all five task answers.
  void InitTaskData();
  void initMainTaskDB(const TaskProgress& record) { MainTaskDB = record; }
  // Kept in the list's order.
  void initDailyTaskDB(std::vector<TaskProgress> list) { DailyTaskDB = std::move(list); }

  StaticRecordPtr getTaskStaticDB(int taskId) const;
  StaticRecordPtr getCurMainTaskStaticDB() const { return getTaskStaticDB(MainTaskDB.BaseID); }
  // The value a task's condition needs; 0 without the record.
  static long long getTaskNeed(const StaticRecordPtr& task);
  int getMainTaskNums() const { return 1; }
  // The current main task's progress, worked out afresh (the argument is not consulted); none
  // without a static record.
  std::optional<ValueAndNeed> getTaskValueAndNeed(int taskId) const;
  // The same from the current main task's record, as the caller already holds it.
  ValueAndNeed mainTaskProgress(const StaticRecordPtr& task) const;
  bool isAllMainTaskFinished() const { return MainTaskDB.Flag == 1; }
  // Claimable, then in progress, then taken, each group in its former order; tasks without a
  // static record are dropped.
  void sortDailyTaskDB();
  bool isRefreshedDailyTask() const { return dailyTaskRefreshed == 1; }
  void setRefreshedDailyTask(int used) { dailyTaskRefreshed = used ? 1 : 0; }
  int getDailyTaskNums() const;
  // Positions from 1; none outside the list.
  const TaskProgress* getDailyTaskData(int position) const;
  const TaskProgress* getDailyTaskDataByTaskId(int taskId) const;
  int getDailyTaskFinishedNums() const;
  // Recounts the badges and redraws them on a change.
  void refreshTaskNum();
  int initCanGetTaskNums();
  std::optional<CanGetTask> getfirstCanGetTask() const;

  // Counts the kill and play daily tasks from the engine's logs of the battle just ended and
  // reports each increase. The logs of one battle are counted once: a repeated leave answer
  // counts nothing until noticeBattleStart().
  void battleTaskData();
  // A new battle starts: its logs may be counted once.
  void noticeBattleStart() { battleCounted_ = false; }

  void setIsRequestMsg(bool inFlight) { mainClaimInFlight_ = inFlight; }
  // Claim answers show their toasts, sounds and screens only while their claim waits; after the
  // request time-out (a toast, the top bar's counters let go) a late answer still updates the
  // task and shows nothing; an answer to no claim is logged and changes nothing.
  // One main claim at a time; its answer, its time-out or the main task screen's opening frees
  // it. True when the claim was sent.
  bool requestFinishedMainTask();
  void requestFinishedDailyTask(int taskId);
  void requestUpdateDailyTask(int taskId, int delta);
  void requestResetDailyTask(int taskId, int costType);

  // TaskManager_NetCallback.
  void netCallback(int msgId, const Message& message);

  TaskProgress MainTaskDB;
  std::vector<TaskProgress> DailyTaskDB;
  int mainTaskNum = 0;
  int dailyTaskNum = 0;
  int dailyTaskRefreshed = 0;
  std::vector<CanGetTask> canGetTaskTable;

 private:
  static TaskCondition readCondition(const StaticRecord& task);
  // The record's condition, read once per record: the badges ask for it every frame.
  const TaskCondition& conditionOf(const StaticRecordPtr& task) const;

  bool isMainTaskClaimable() const;
  bool isDailyTaskClaimable(const TaskProgress& task) const;
  int countBattleProgress(const StaticRecordPtr& task) const;
  void onUpdateTask(const Message& message);
  void onTaskComplete(const Message& message);
  void onDailyTaskComplete(const Message& message);
  void onUpdateDailyTask(const Message& message);
  void onResetDailyTask(const Message& message);
  // The first daily task of that id is taken; the lists that show it are redrawn.
  void markDailyTaskTaken(int taskId);

  // The claims of one kind that were sent and not answered yet, by task id in sending order.
  // A claim whose wait ran out is overdue: its answer is late.
  struct Claims {
    std::vector<int> waiting, overdue;
    AnswerWait wait;
  };
  enum class ClaimAnswer { Awaited, Late, Unasked };
  // Notes a claim just sent for `taskId` and restarts the wait of its kind; when the wait runs
  // out, every waiting claim becomes overdue, the counters are let go and `onTimeout` runs.
  static void awaitClaim(Claims& claims, int taskId, std::function<void()> onTimeout);
  // Takes the claim that an answer naming `taskId` answers (none named: the oldest one),
  // overdue claims first.
  static ClaimAnswer takeClaim(Claims& claims, std::optional<int> taskId);

  Claims mainClaims_, dailyClaims_;

  // Levels above the first of every owned card of the catalogue, worked out again only when the
  // cards changed (by CardManager's mark).
  long long cardLevelsGained() const;

  bool mainClaimInFlight_ = false;
  bool battleCounted_ = false;
  struct CardLevels {
    unsigned revision{};
    long long gained{};
  };
  mutable std::optional<CardLevels> cardLevels_;
  mutable PerRecord<TaskCondition> conditions_;
};

TaskManager& TaskManager_getModule();
