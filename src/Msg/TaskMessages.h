#pragma once

// Main-task, daily-task, achievement and vitality messages. Like fields keep their own widths
// here: an achievement mark is uint16 in the login data but int32 in the update, task values
// are int32, the vitality tier goes out as int64.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"

// The progress of one task, inline in several messages (7 bytes).
struct TaskProgress {
  uint16_t BaseID{};
  uint8_t Flag{};  // 1: done in the task's own sense (chain finished, reward taken, reached)
  int32_t Value{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Flag);
    v(Value);
  }
};

// Requests.

// Claims the reward of the current main task.
struct Msg_Request_Task_Complete {
  static constexpr std::string_view kName = "Msg_Request_Task_Complete";
  static constexpr uint16_t kId = _MSG_REQUEST_TASK_COMPLETE;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_Daily_Task_Complete {
  static constexpr std::string_view kName = "Msg_Request_Daily_Task_Complete";
  static constexpr uint16_t kId = _MSG_REQUEST_DAILY_TASK_COMPLETE;
  uint16_t TaskID{};
  template <class V>
  void fields(V& v) {
    v(TaskID);
  }
};

struct Msg_Request_Update_Daily_Task {
  static constexpr std::string_view kName = "Msg_Request_Update_Daily_Task";
  static constexpr uint16_t kId = _MSG_REQUEST_UPDATE_DAILY_TASK;
  uint16_t BaseID{};
  int32_t Value{};  // the amount to add, not the total
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Value);
  }
};

// Replaces a daily task by another.
struct Msg_Request_ResetDailyTask {
  static constexpr std::string_view kName = "Msg_Request_ResetDailyTask";
  static constexpr uint16_t kId = _MSG_REQUEST_RESET_DAILY_TASK;
  uint16_t BaseID{};
  uint8_t CostType{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(CostType);
  }
};

struct Msg_Request_achievement_complete {
  static constexpr std::string_view kName = "Msg_Request_achievement_complete";
  static constexpr uint16_t kId = _MSG_REQUEST_ACHIEVEMENT_COMPLETE;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

struct Msg_Request_ActivityRewardReceive {
  static constexpr std::string_view kName = "Msg_Request_ActivityRewardReceive";
  static constexpr uint16_t kId = _MSG_REQUEST_ACTIVITY_REWARD_RECEIVE;
  int64_t BaseID{};  // the vitality tier, 1 to 5
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

// Responses and server messages.

struct Msg_Resp_Update_Task {
  static constexpr std::string_view kName = "Msg_Resp_Update_Task";
  static constexpr uint16_t kId = _MSG_RESP_UPDATE_TASK;
  uint16_t BaseID{};
  int32_t Value{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Value);
  }
};

struct Msg_Resp_Task_Complete {
  static constexpr std::string_view kName = "Msg_Resp_Task_Complete";
  static constexpr uint16_t kId = _MSG_RESP_TASK_COMPLETE;
  uint16_t CompleteTaskID{};  // 0: the claim was refused; TaskDB is carried all the same
  TaskProgress TaskDB;        // the new current main task
  template <class V>
  void fields(V& v) {
    v(CompleteTaskID);
    v.record(TaskDB);
  }
};

struct Msg_Resp_Daily_Task_Complete {
  static constexpr std::string_view kName = "Msg_Resp_Daily_Task_Complete";
  static constexpr uint16_t kId = _MSG_RESP_DAILY_TASK_COMPLETE;
  uint16_t TaskID{};  // 0: the claim was refused
  template <class V>
  void fields(V& v) {
    v(TaskID);
  }
};

struct Msg_Resp_Update_Daily_Task {
  static constexpr std::string_view kName = "Msg_Resp_Update_Daily_Task";
  static constexpr uint16_t kId = _MSG_RESP_UPDATE_DAILY_TASK;
  uint16_t BaseID{};
  int32_t Value{};  // the new total
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Value);
  }
};

struct Msg_Resp_ResetDailyTask {
  static constexpr std::string_view kName = "Msg_Resp_ResetDailyTask";
  static constexpr uint16_t kId = _MSG_RESP_RESET_DAILY_TASK;
  uint8_t DailyTask_Len{};
  std::vector<TaskProgress> DailyTaskDB;  // the complete new daily list
  template <class V>
  void fields(V& v) {
    v(DailyTask_Len);
    v.array(DailyTaskDB, MAX_DAILY_TASK_NUM, DailyTask_Len);
  }
};

struct Msg_Resp_achievement_complete {
  static constexpr std::string_view kName = "Msg_Resp_achievement_complete";
  static constexpr uint16_t kId = _MSG_RESP_ACHIEVEMENT_COMPLETE;
  uint8_t Ret{};
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(BaseID);
  }
};

struct Msg_Resp_achievement_updata {
  static constexpr std::string_view kName = "Msg_Resp_achievement_updata";
  static constexpr uint16_t kId = _MSG_RESP_ACHIEVEMENT_UPDATE;
  int32_t Mark{};
  int32_t Value{};
  template <class V>
  void fields(V& v) {
    v(Mark);
    v(Value);
  }
};

// The player's achievement and task state at login.
struct Msg_Resp_play_data_achievement {
  static constexpr std::string_view kName = "Msg_Resp_play_data_achievement";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_DATA_ACHIEVEMENT;
  // The player's current value for one achievement mark (6 bytes).
  struct AchievementValue {
    uint16_t Mark{};
    int32_t Value{};
  };
  uint8_t DBs_Len{};
  std::vector<AchievementValue> AchievementDBs;
  uint8_t Finished_Len{};
  std::vector<uint16_t> FinishedID;  // achievements already rewarded
  TaskProgress MainTask;
  uint8_t DailyTask_Len{};
  std::vector<TaskProgress> DailyTaskDB;
  uint8_t ActivityTask_Len{};
  std::vector<TaskProgress> ActivityTaskDB;  // the vitality tasks
  template <class V>
  void fields(V& v) {
    v(DBs_Len);
    v.array(AchievementDBs, MAX_ACHIEVEMENT_MARK_NUM, DBs_Len, [](auto& v, AchievementValue& e) {
      v(e.Mark);
      v(e.Value);
    });
    v(Finished_Len);
    v.array(FinishedID, MAX_ACHIEVEMENT_MARK_NUM, Finished_Len);
    v.record(MainTask);
    v(DailyTask_Len);
    v.array(DailyTaskDB, MAX_DAILY_TASK_NUM, DailyTask_Len);
    v(ActivityTask_Len);
    v.array(ActivityTaskDB, MAX_ACTIVITY_TASK_NUM, ActivityTask_Len);
  }
};

struct Msg_Resp_UpdateActivityTask {
  static constexpr std::string_view kName = "Msg_Resp_UpdateActivityTask";
  static constexpr uint16_t kId = _MSG_RESP_UPDATE_ACTIVITY_TASK;
  uint16_t BaseID{};
  int32_t Value{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Value);
  }
};

struct Msg_Resp_ActivityRewardReceive {
  static constexpr std::string_view kName = "Msg_Resp_ActivityRewardReceive";
  static constexpr uint16_t kId = _MSG_RESP_ACTIVITY_REWARD_RECEIVE;
  uint8_t Ret{};
  uint32_t ActivityTaskRewardNum{};  // bit (tier - 1) for each tier taken
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(ActivityTaskRewardNum);
  }
};

using TaskResponses = msg::TypeList<Msg_Resp_Update_Task, Msg_Resp_Task_Complete,
                                    Msg_Resp_Daily_Task_Complete, Msg_Resp_Update_Daily_Task,
                                    Msg_Resp_ResetDailyTask, Msg_Resp_achievement_complete,
                                    Msg_Resp_achievement_updata, Msg_Resp_play_data_achievement,
                                    Msg_Resp_UpdateActivityTask, Msg_Resp_ActivityRewardReceive>;
// The task progress is laid out in place inside these messages; this family has no record table.
using TaskRecords = msg::TypeList<>;
