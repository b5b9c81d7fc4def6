/*
 * Works out how long the player has been online during the current server day and interrupts play
 * at the full hours. initData takes the day's seconds at login and arms the limiter; update then
 * compares the server clock with NextTipTime, shows a reminder and plans the next one. Once the
 * daily limit is reached it disarms itself and hands over to disconnectFromServer, so a new
 * initData is needed before update acts again.
 */
#include "src/Logic/AntiAddictionManager.h"

#include <algorithm>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/TimeScale.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/LoginPanel.h"

CLIENT_MODULE(AntiAddictionManager, "src/Logic/AntiAddictionManager");

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int kReminderText = 55208;
constexpr int kStopText = 55209;
constexpr int kDialogZOrder = 9999;

// The result takes the sign of b, where plain % follows a: -400 by 3600 gives 3200, not -400.
int64_t floorMod(int64_t a, int64_t b) {
  const int64_t rest = a % b;
  return rest != 0 && (rest < 0) != (b < 0) ? rest + b : rest;
}

}  // namespace

AntiAddictionManager& AntiAddictionManager_getModule() {
  return ModuleTable::instance().access<AntiAddictionManager>("src/Logic/AntiAddictionManager");
}

void AntiAddictionManager::initData(int64_t dailyOnlineSeconds) {
  // Today's online time fits in one day.
  initOnlineTime = std::clamp<int64_t>(dailyOnlineSeconds, 0, kDay);
  if (initOnlineTime != dailyOnlineSeconds) {
    GameHost::instance().cclog("AntiAddictionManager: daily online time " + std::to_string(dailyOnlineSeconds) +
                               " s is outside a day; " + std::to_string(initOnlineTime) + " s taken");
  }
  loginTime = NativePlayer::instance().getServerTime();
  // With 4000 s already played, 4000 % 3600 is 400, so the first reminder falls due 3200 s after
  // login.
  NextTipTime = secondsAfter(loginTime, kHour - initOnlineTime % kHour);
  armed_ = true;
}

int64_t AntiAddictionManager::onlineTime(int64_t now) const {
  // Within one server day the difference is less than a day; a clock that went back counts
  // nothing. A new server day counts from its start.
  if (serverDayNumber(now) == serverDayNumber(loginTime)) {
    return std::max<int64_t>(0, initOnlineTime + secondsBetween(loginTime, now));
  }
  return secondsIntoServerDay(now);
}

void AntiAddictionManager::update(bool force) {
  if (!IsOpen_AntiAddiction() || AntiAddictionState == 1 || !armed_) return;
  const int64_t now = NativePlayer::instance().getServerTime();
  if (!force && now < NextTipTime) return;
  const int64_t online = onlineTime(now);
  // Planned before the limit test and from the actual online time, so a forced check in mid-hour
  // keeps later reminders on full hours: 7260 s online puts the next one 3540 s ahead.
  NextTipTime = secondsAfter(now, kHour - floorMod(online, kHour));
  if (online >= kDailyLimit) {
    // Cleared first, so later checks do not raise the stop dialog again.
    armed_ = false;
    disconnectFromServer();
    return;
  }
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  const std::string text = formatText(MapResumeManager::instance().getContent(kReminderText),
                                      online / kHour, floorMod(online, kHour) / 60);
  dialog.showByContentWithoutCallback(text);
  dialog.setMaskEnable(false);
  dialog.setLocalZOrder(kDialogZOrder);
}

void AntiAddictionManager::disconnectFromServer() {
  if (config().isTest) return;
  TimeScale_getModule().clearAll();
  // Closing the dialog leads back too: it would leave the player in a stopped game.
  showReturnToLoginDialog(kStopText);
  ConfirmPanel_getModule().setLocalZOrder(kDialogZOrder);
  if (globals().has("stopActive")) globals().call<void()>("stopActive");
}
