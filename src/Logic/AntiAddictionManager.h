#pragma once

#include <cstdint>
#include <optional>

#include "src/Runtime/ModuleTable.h"

// The play-time limiter: a reminder at every full hour of the day's online time and, at three
// hours, a stop that leads back to the login screen. Only while the play-time switch is on and
// for players who are not exempt. All times are server-clock seconds.
class AntiAddictionManager final : public Module {
 public:
  static constexpr int64_t kDailyLimit = 10800;

  // At each login, with the day's online seconds so far.
  void initData(int64_t dailyOnlineSeconds);
  // 1: the player is exempt.
  void setAntiAddictionState(int state) { AntiAddictionState = state; }
  // The check: forced on entering the home screen, else only once the next reminder is due.
  void update(bool force = false);
  // Stops the game with a dialog that leads back to login.
  void disconnectFromServer();

  int AntiAddictionState = 0;
  int64_t initOnlineTime = 0;
  int64_t loginTime = 0;
  int64_t NextTipTime = 0;

 private:
  // The day's online time now. The count starts again at the change of the server-clock day:
  // after midnight the player has been online since midnight.
  int64_t onlineTime(int64_t now) const;

  bool armed_ = false;
};

AntiAddictionManager& AntiAddictionManager_getModule();
