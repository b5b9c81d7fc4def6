#pragma once

#include <optional>

#include "host/Engine.h"

// The shared timer-id slots. A screen schedules its long-lived timer only while its slot is
// empty and keeps the id there, so that the return to login can cancel it.
using TimerSlot = std::optional<Scheduler::TimerId>;

struct TimerSlots {
  TimerSlot Chat_ScheduleId;
  TimerSlot Chat_ScheduleDelId;
  TimerSlot Friend_RefreshScheduleId;
  TimerSlot MainMenu_RequestEmailSchedulerId;
  TimerSlot MainMenu_CharRecordSchedulerId;
  TimerSlot SoldierPanel_SchedulerId;
  TimerSlot BattleBegin_ScheduleId;
  TimerSlot StarUpPanel_ScheduleId;
  TimerSlot ResourceBuildingPanel_ScheduleId;
  // Not a timer: the first automatic platform login of the run has started.
  bool G_FirstCallLogin = false;
};

TimerSlots& timerSlots();
