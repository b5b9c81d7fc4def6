/*
 * Builds the tour stops that claim rewards, as data and closures that ScreenTour runs later: the
 * presses that reach a screen, the action pressed there and a test that says what changed. Where a
 * claim is judged by a difference, a `before` closure stores the client's state in a shared_ptr
 * ahead of the action's presses. The change test then compares the managers' present state with
 * it, and returns a text, or nullopt while there is nothing to see yet. Some stops build on what
 * an earlier one did, so their order matters.
 */
#include "apps/headless-client/RewardTourStops.h"

#include <algorithm>
#include <memory>

#include "apps/headless-client/TourSteps.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/MonthCardMng.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/TaskMessages.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/Vitality/VitalityManager.h"

using namespace tour;

namespace {

const Press kCloseReward{"RewardShowPanel", "BGPanel.confimButton"};
// Ends in a dot so that a button's name can be appended to it.
constexpr const char* kDailyRow = "panelTask.panelInfo.taskListView.cell[0].btnTask.";
constexpr const char* kActivities = "ActAllPanel";
// The login data put the monthly sign-in and the month cards before the server's activities.
constexpr int kMonthSignTitle = 0, kMonthCardTitle = 1, kFirstServerActivityTitle = 2;
// The stop presses the list's first row but watches this mark, so it succeeds only if that row's
// claim moves this mark on.
constexpr int kAchievementMark = 1;
constexpr const char* kGiftCode = "WELCOME";  // a code of the development server's
constexpr const char* kGiftField = "panelGiftBag.giftInputBG.chilpLayout.giftTextField";
constexpr int kGiftUsedText = 50347;

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// The change of an action that shows a widget: `seen` once it shows.
Change showing(HeadlessHost& host, std::string layout, std::string path, std::string seen) {
  // The closure runs long after this call returns, so it owns its strings; the host is held by
  // reference and has to outlive the stops.
  return [&host, layout = std::move(layout), path = std::move(path), seen = std::move(seen)]() -> std::optional<std::string> {
    if (!shownWidget(host, layout, path)) return std::nullopt;
    return seen;
  };
}

// The reward list popup once it lists rewards.
Change rewardListShown(HeadlessHost& host) {
  // A count of zero keeps the action waiting, so a popup that is up but still empty does not pass
  // as a reward.
  return [&host]() -> std::optional<std::string> {
    const int rewards = shownCells(host, "RewardShowPanel", "BGPanel.rewardListView");
    if (rewards <= 0) return std::nullopt;
    return "reward list of " + std::to_string(rewards);
  };
}

// Reaches an activity by two presses, the menu button and then the title's cell, counted from 0:
// title 2 presses cell[2].btnAct. The second press names the stop's own layout, which keeps the
// tour from skipping it once that screen is up. The caller adds the action.
Stop onActivity(std::string screen, int title) {
  return Stop{std::move(screen),
              {menu("btnActAll"), {kActivities, "panelActive.listViewTitle.cell[" + std::to_string(title) + "].btnAct"}},
              kActivities,
              {},
              {kActivities, "closeButton"}};
}

// The replacement is recognised by its id: with tasks 1, 2, 3 before and 1, 7, 3 after, task 7 is
// the one not listed before, and the change reads "daily task 7 listed".
Stop replacedDailyTask() {
  // The claim at login left the task in progress first on the screen.
  Stop replaced = fromHome("daily task replaced", menu("taskButton"), "TaskPanel", {}, "panelTask");
  // Shared by the two closures and by copies of the stop: `before` fills it and the change test
  // reads it.
  auto before = std::make_shared<std::vector<TaskProgress>>();
  replaced.action = action<Msg_Request_ResetDailyTask, Msg_Resp_ResetDailyTask>(
      {{"TaskPanel", std::string(kDailyRow) + "btnClose"}, {"ConfirmPanel", "confirmButton"}},
      [before]() -> std::optional<std::string> {
        const auto& now = TaskManager_getModule().DailyTaskDB;
        for (const TaskProgress& task : now) {
          const bool listedBefore = std::any_of(before->begin(), before->end(),
                                                [&](const TaskProgress& t) { return t.BaseID == task.BaseID; });
          if (!listedBefore) return "daily task " + std::to_string(task.BaseID) + " listed";
        }
        // The same ids as before mean that the new list has not arrived yet, so the tour goes on
        // waiting.
        return std::nullopt;
      });
  // Copies the list just before the presses rather than while the stop is built, as stops that run
  // in between can change it.
  replaced.action->before = [before] { *before = TaskManager_getModule().DailyTaskDB; };
  return replaced;
}

// Compares the achievement shown under the mark before and after the claim: if it was 3 and is now
// 4, the change reads "mark 1 shows achievement 4". Reading it in `before` keeps progress made by
// earlier stops out of the comparison.
Stop achievementStop() {
  Stop stop = fromHome("achievement rewarded", menu("leftLayout.achievementButton"), "AchievementPanel", {},
                       "PanelLayout.closeButton");
  auto shown = std::make_shared<int>(0);
  stop.action = action<Msg_Request_achievement_complete, Msg_Resp_achievement_complete>(
      {{"AchievementPanel", "PanelLayout.achievementListView.cell[0].BGImageView.rewardButton"}},
      [shown]() -> std::optional<std::string> {
        const int now = AchievementManager_getModule().getAchievementCurSubMark(kAchievementMark);
        if (now == *shown) return std::nullopt;
        return "mark " + std::to_string(kAchievementMark) + " shows achievement " + std::to_string(now);
      });
  stop.action->before = [shown] { *shown = AchievementManager_getModule().getAchievementCurSubMark(kAchievementMark); };
  return stop;
}

// The card's credit shows in the player's diamonds once the server's totals came.
Stop monthCardCredit(std::string screen, int type) {
  Stop stop = onActivity(std::move(screen), kMonthCardTitle);
  // The card type doubles as the suffix of the card's widgets: a type of 1 would press
  // panelCard_1.btnGet_1.
  const std::string n = std::to_string(type);
  auto diamonds = std::make_shared<int>(0);
  stop.action = action<Msg_Request_MonthCardRecv, Msg_Resp_MonthCardRecv>(
      {{kActivities, "panelActive.panelMonthCard.panelCard_" + n + ".btnGet_" + n}},
      [diamonds, type]() -> std::optional<std::string> {
        const MonthCardMng& cards = MonthCardMng_getModule();
        // Any type other than the general card is read as the permanent one, for the received flag
        // as well as for the credit.
        const bool general = type == MonthCardMng::kGeneralCard;
        const bool received = general ? cards.isRecvGeneraMonthCard() : cards.isRecvForeverMonthCard();
        const int credit = (general ? cards.getGeneralMonthCardInfo() : cards.getForeverMonthCardInfo()).Credit;
        const int now = NativePlayer::instance().getCredit();
        // Both the flag and the exact sum are required: with 100 diamonds before and a credit of
        // 30, only 130 passes. Nothing else may change the diamonds between `before` and this
        // test, or the action waits until its patience runs out.
        if (!received || now != *diamonds + credit) return std::nullopt;
        return "today's credit received, diamonds " + std::to_string(*diamonds) + " -> " + std::to_string(now);
      });
  // Read anew for each card's stop, because the first card's credit has already raised the
  // diamonds when the second stop begins.
  stop.action->before = [diamonds] { *diamonds = NativePlayer::instance().getCredit(); };
  return stop;
}

// After today's sign-in, the first day not signed made up in the paid dialog; on the first of a
// month there is none to make up.
Stop madeUpSignInDay() {
  Stop stop = onActivity("monthly sign-in made up", kMonthSignTitle);
  // Asked as the stop starts, when the sign-in stop before it has run. A returned text ends the
  // stop as a success without a press.
  stop.passOver = []() -> std::optional<std::string> {
    if (LastLoginRewardMng_getModule().getSigningFillDays() > 0) return std::nullopt;
    return "no day to make up";
  };
  auto signedBefore = std::make_shared<int>(0);
  stop.action = action<Msg_Request_MonthSigningFill, Msg_Resp_MonthSigningFill>(
      {{kActivities, "panelActive.panelMonthSign.btnSign"}, {"PopupWindowPanel", "determineButton"}},
      [signedBefore]() -> std::optional<std::string> {
        const int now = LastLoginRewardMng_getModule().getSigningDays();
        // Exactly one more signed day counts: 4 before needs 5 now. An unchanged count means that
        // the totals have not come yet.
        if (now != *signedBefore + 1) return std::nullopt;
        return "day " + std::to_string(now) + " made up";
      });
  stop.action->before = [signedBefore] { *signedBefore = LastLoginRewardMng_getModule().getSigningDays(); };
  return stop;
}

// Makes both gift code stops from the same presses. The first use expects the reward popup and
// closes by that popup's button, after which the tour also waits for GiftBagPanel to be gone. The
// second use expects a toast and no popup, so it closes by the bag's own button.
Stop giftCodeStop(HeadlessHost& host, bool again) {
  Stop stop{again ? "gift code used again" : "gift code redeemed",
            {menu("leftLayout.settingButton"), {"SettingPanel", "panelSetting.btnGiftBag"}},
            "GiftBagPanel",
            {},
            again ? Press{"GiftBagPanel", "panelGiftBag.closeButton"} : kCloseReward};
  // The first press carries a text and so types it into the field instead of tapping; the second
  // submits it.
  const std::vector<Press> presses = {{"GiftBagPanel", kGiftField, 0, kGiftCode}, {"GiftBagPanel", "panelGiftBag.okButton"}};
  Change refused = [&host]() -> std::optional<std::string> {
    // Just the newest toast is compared, with the text looked up by id, so the wording is not
    // repeated here. A later toast would hide the one waited for.
    const auto& toasts = host.toasts().toasts;
    if (toasts.empty() || toasts.back().text != text(kGiftUsedText)) return std::nullopt;
    return "toast \"" + toasts.back().text + "\"";
  };
  stop.action = action<Msg_Request_Gift_Receive, Msg_Resp_Gift_Receive>(presses, again ? refused : rewardListShown(host));
  return stop;
}

}  // namespace

// With no presses the tour goes straight to waiting for TaskPanel, and with no close widget it
// ends the stop once the change is seen, because the claim itself closes the screen.
ScreenTour::Stop dailyTaskClaimedAtLogin(HeadlessHost& host) {
  // The home screen opens on the claimable task; a tap anywhere on it claims the task, and with
  // none left to claim the screen closes.
  Stop claimed{"daily task claimed (at login)", {}, "TaskPanel", {}, {}};
  auto taken = std::make_shared<int>(0);
  claimed.action = action<Msg_Request_Daily_Task_Complete, Msg_Resp_Daily_Task_Complete>(
      {{"TaskPanel", "panelTask"}}, [&host, taken]() -> std::optional<std::string> {
        const TaskProgress* task = TaskManager_getModule().getDailyTaskDataByTaskId(*taken);
        const auto screen = host.panels().find("TaskPanel");
        // The task must be on record with its flag at 1, and the screen must be gone. A panel that
        // is no longer found counts as closed, just like a hidden one.
        if (task == nullptr || task->Flag != 1 || (screen && screen->isVisible())) return std::nullopt;
        return "daily task " + std::to_string(*taken) + " taken, the screen closed";
      });
  // The id is read before the tap, since after the claim the first claimable task may be another
  // one or none. With none to claim the stored id is 0.
  claimed.action->before = [taken] {
    const auto first = TaskManager_getModule().getfirstCanGetTask();
    *taken = first ? first->taskId : 0;
  };
  return claimed;
}

// The order of the list is the order in which the stops run. The made-up day has to follow today's
// sign-in, and the second use of the gift code has to follow the first, which uses it up.
std::vector<ScreenTour::Stop> rewardStops(HeadlessHost& host) {
  std::vector<Stop> stops = {replacedDailyTask(), achievementStop()};

  Stop tier = fromHome("vitality tier 1", menu("btnVitality"), "VitalityPanel", {}, "closeButton");
  tier.action = action<Msg_Request_ActivityRewardReceive, Msg_Resp_ActivityRewardReceive>(
      {{"VitalityPanel", "btnReward_1"}}, showing(host, "VitalityPanel", "btnReward_1.iconGet", "tier 1 shows taken"));
  stops.push_back(tier);

  // One path serves the press and, with the label's name added, the proof that the day was taken.
  const std::string firstDay = "panelSevenDay.listViewItem.cell[0].btnDay_1";
  Stop day = fromHome("seven-day sign-in day 1", menu("btnSevenDay"), "ActSevenDay", {}, "closeButton");
  day.action = action<Msg_Request_LastsLoginRewardReceive, Msg_Resp_LastsLoginRewardReceive>(
      {{"ActSevenDay", firstDay}}, showing(host, "ActSevenDay", firstDay + ".labelHaveGet", "day 1 shows taken"));
  stops.push_back(day);

  Stop signedIn = onActivity("monthly sign-in", kMonthSignTitle);
  // No `before` is needed here: the manager's own flag for today tells whether the sign-in went
  // through, and the day count is merely reported.
  signedIn.action = action<Msg_Request_MonthSigning, Msg_Resp_MonthSigning>(
      {{kActivities, "panelActive.panelMonthSign.listViewItem.cell[0].btnDay_1"}}, []() -> std::optional<std::string> {
        LastLoginRewardMng& signIn = LastLoginRewardMng_getModule();
        if (!signIn.isReceiveTodayReward()) return std::nullopt;
        return "today signed, days signed this month: " + std::to_string(signIn.getSigningDays());
      });
  stops.push_back(signedIn);
  stops.push_back(madeUpSignInDay());

  stops.push_back(monthCardCredit("monthly card's credit", MonthCardMng::kGeneralCard));
  stops.push_back(monthCardCredit("permanent card's credit", MonthCardMng::kForeverCard));

  Stop row = onActivity("activity row rewarded", kFirstServerActivityTitle);
  row.action = action<MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD, MSG_RESP_OBTAIN_ACTIVITIES_REWARD>(
      {{kActivities, "panelActive.panelNormal.liastViewNormal.cell[0].BGImageView.completeButton"}}, rewardListShown(host));
  // The popup with the rewards lies over the activity screen, so it is dismissed as part of the
  // action, before the tour presses the activity screen's close button.
  row.action->afterwards = {kCloseReward};
  stops.push_back(row);

  stops.push_back(giftCodeStop(host, false));
  stops.push_back(giftCodeStop(host, true));
  return stops;
}
