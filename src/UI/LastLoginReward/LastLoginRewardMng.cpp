/*
 * Keeps the player's progress through the month's sign-in days and the login run's rewards, and
 * turns taps into requests to the server. The sign, fill-in and claim requests note which day they
 * are for and leave the stored progress alone; it changes when the answer reaches netCallback(),
 * whose handlers update the state first and then let the registered receivers see the message. The
 * month's table has to arrive through onInfo() before a fill-in can be sent, because an empty
 * table has no day to fill.
 */
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/ExpressionManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Msg/ReadAnswer.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/ServerCalendar.h"
#include "src/UI/ActAllPanel.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/MainMenu.h"

namespace {

constexpr const char* kPath = "src/UI/LastLoginReward/LastLoginRewardMng";
CLIENT_MODULE(LastLoginRewardMng, kPath);

constexpr const char* kNetCallback = "LastLoginRewardMng_NetCallback";
constexpr int kSignedText = 30100;
constexpr int kRefusedText = 30099;
constexpr int kTooFewDiamondsText = 55054;
constexpr int kSignSound = 11004;
constexpr int kFillInFormula = 17, kFillInFallbackFormula = 999;
constexpr int kDaysPerRow = 4;
constexpr Color kGreen{0, 255, 0};

ServerDate today() { return serverDateOf(NativePlayer::instance().getServerTime()); }

}  // namespace

LastLoginRewardMng& LastLoginRewardMng_getModule() {
  return ModuleTable::instance().access<LastLoginRewardMng>(kPath);
}

bool LastLoginRewardMng::initialise() {
  NetWorker& net = NetWorker::instance();
  // Answers are bound by name, so kNetCallback must be the name defineGlobals() defines. A new
  // answer id needs an entry here and a case in netCallback().
  for (int id : {_MSG_RESP_MONTHSIGNING_INFO, _MSG_RESP_MONTHSIGNING, _MSG_RESP_MONTHSIGNING_FILL,
                 _MSG_RESP_LASTSLOGIN_REWARD_INFO, _MSG_RESP_LASTSLOGIN_REWARD_RECEIVE})
    net.RegisterMsgRawHandler(id, kNetCallback);
  return true;
}

void LastLoginRewardMng::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    LastLoginRewardMng_getModule().netCallback(msgId, message);
  });
}

// Counts set flags wherever they stand: 1, 1, 0, 1 gives 3.
int LastLoginRewardMng::getSigningDays() const {
  return static_cast<int>(std::count(signingNum.begin(), signingNum.end(), 1));
}

bool LastLoginRewardMng::isReceiveSigningReward(int day) const {
  return day >= 1 && day <= static_cast<int>(signingNum.size()) &&
         signingNum[static_cast<size_t>(day - 1)] == 1;
}

// A signing time of 0 stands for no sign this month. A last sign on 31 May asked about on 1 June
// clears the flags and the time together, so later calls leave at the first check. The year is
// compared too, or a sign from the same month a year ago would pass as current.
bool LastLoginRewardMng::isReceiveTodayReward() {
  if (signingTime == 0) return false;
  const ServerDate signedOn = serverDateOf(signingTime);
  const ServerDate now = today();
  if (signedOn.year != now.year || signedOn.month != now.month) {
    signingNum = {};
    signingTime = 0;
    return false;
  }
  return signedOn.day == now.day;
}

int LastLoginRewardMng::getSigningFillDays() {
  const int signedDays = getSigningDays();
  const int day = today().day;
  // On day 10 with 6 days signed, 4 are missing. If today is still unsigned, one of those 4 is
  // today's ordinary sign and cannot be bought, which leaves 3. The final max() keeps 0 - 1 from
  // becoming a negative count.
  int fillable = signedDays < day ? day - signedDays : 0;
  if (!isReceiveTodayReward()) --fillable;
  return std::max(fillable, 0);
}

int LastLoginRewardMng::getSignFillDay() const {
  const auto unsigned_ = std::find(signingNum.begin(), signingNum.end(), 0);
  return static_cast<int>(unsigned_ - signingNum.begin()) + 1;
}

int LastLoginRewardMng::getSignFillPrice(const T_CostInfo& fillInfo) const {
  if (fillInfo.Num > 0) return fillInfo.Num;
  ExpressionManager& formulas = ExpressionManager::instance();
  // The formula takes the number of the coming fill-in, so after 2 fill-ins it is asked for the
  // 3rd. A result of 0 means there is no price from it, and the fallback formula is asked instead.
  const int fillIn = signingFillTimes + 1;
  double price = formulas.GetExpressionResult(kFillInFormula, fillIn);
  if (price == 0) price = formulas.GetExpressionResult(kFillInFallbackFormula, fillIn, 1);
  return static_cast<int>(std::lround(price));
}

void LastLoginRewardMng::requestMonthSigningInfo() const {
  msg::write_buffer(Msg_Request_MonthSigningInfo{});
}

void LastLoginRewardMng::requestMonthSigning(int dayIndex) {
  // The day is not part of the request. It is kept for showSigned(), and the pending mark tells
  // onSign() that the answer belongs to a sign made here.
  signIndex_ = dayIndex;
  signPending_ = true;
  msg::write_buffer(Msg_Request_MonthSigning{});
}

void LastLoginRewardMng::requestMonthSigningFill() {
  const int day = getSignFillDay();
  // Covers both an empty table (day 1 > 0) and a month with nothing left to sign, where
  // getSignFillDay() runs past the table. Without it the lookup below would read outside the
  // vector.
  if (day > getMonthSigningDBNum()) {
    GameHost::instance().cclog("LastLoginRewardMng: no sign-in day " + std::to_string(day) + " to fill in");
    return;
  }
  const T_CostInfo& cost = monthSignDB[static_cast<size_t>(day - 1)].FillInfo;
  // A day without a price of its own costs the formula price in diamonds. Prices in another
  // currency are not checked here; the server's answer decides.
  const bool inDiamonds = cost.Num <= 0 || cost.Type == E_CostType_Credit;
  if (inDiamonds && getSignFillPrice(cost) > NativePlayer::instance().getCredit()) {
    WindTextPanel::instance().pushString(kTooFewDiamondsText);
    return;
  }
  fillIndex_ = day - 1;
  fillPending_ = true;
  // The server gets the 0-based index: reward day 3 goes out as 2.
  msg::write_buffer(Msg_Request_MonthSigningFill{.SigningIdx = static_cast<uint8_t>(day - 1)});
}

void LastLoginRewardMng::requestLastsLoginRewardInfo() const {
  msg::write_buffer(Msg_Request_LastsLoginRewardInfo{});
}

void LastLoginRewardMng::requestLastsLoginRewardReceive(int dayIndex) {
  NativePlayer& player = NativePlayer::instance();
  // A run of 3 days opens indexes 0, 1 and 2, as long as the reward list has that many entries.
  const bool reached = dayIndex >= 0 && dayIndex < getLastsLoginRewardInfosNum() &&
                       dayIndex < player.getContinuousLoginDays();
  const bool open = reached && !player.isContinuousLoginRewardReceive(dayIndex) &&
                    std::find(claimsPending_.begin(), claimsPending_.end(), dayIndex) == claimsPending_.end();
  if (!open) {
    GameHost::instance().cclog("LastLoginRewardMng: login day " + std::to_string(dayIndex + 1) +
                               " cannot be claimed now");
    return;
  }
  claimsPending_.push_back(dayIndex);
  msg::write_buffer(Msg_Request_LastsLoginRewardReceive{.Day = dayIndex});
}

void LastLoginRewardMng::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_MONTHSIGNING_INFO: onInfo(message); break;
    case _MSG_RESP_MONTHSIGNING: onSign(message); break;
    case _MSG_RESP_MONTHSIGNING_FILL: onFill(message); break;
    case _MSG_RESP_LASTSLOGIN_REWARD_INFO: onLastsLoginInfo(message); break;
    case _MSG_RESP_LASTSLOGIN_REWARD_RECEIVE: onLastsLoginReceive(message); break;
    default: return;
  }
  // Comes after the handler, so receivers read the updated state. Refused answers are passed on as
  // well; unknown ids have already returned.
  forwards_.pass(msgId, message);
}

void LastLoginRewardMng::onInfo(const Message& message) {
  auto answer = msg::read_answer<Msg_Resp_MonthSigningInfo>(message, kNetCallback);
  if (!answer) return;
  monthSignDB = std::move(answer->MonthSignDB);
  signingNum = Tools_getModule().rd2b_32(answer->SigningNum);
  signingTime = answer->SigningTime;
  signingFillTimes = answer->SigningFillTimes;
  isRewardInfosInit = true;
}

void LastLoginRewardMng::onSign(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_MonthSigning>(message, kNetCallback);
  if (!answer) return;
  // Reads and clears the mark in one step, so a refusal uses it up just as an acceptance does.
  const bool mine = std::exchange(signPending_, false);
  if (answer->Ret != 0) {
    if (mine) WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  signingNum = Tools_getModule().rd2b_32(answer->SigningNum);
  signingTime = answer->SigningTime;
  // Progress is taken over from an accepted answer even if no sign is pending here; the effects
  // are shown just for the player's own tap.
  if (!mine) return;
  showSigned(signIndex_);
  ActAllPanel_getModule().reloadTitles();
  MainMenu_getModule().RefreshActivityPrompt();
}

void LastLoginRewardMng::onFill(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_MonthSigningFill>(message, kNetCallback);
  if (!answer) return;
  const bool mine = std::exchange(fillPending_, false);
  if (answer->Ret != 0) {
    if (mine) WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  signingNum = Tools_getModule().rd2b_32(answer->SigningNum);
  signingTime = answer->SigningTime;
  // The new count feeds the next formula price in getSignFillPrice().
  signingFillTimes = answer->SigningFillTimes;
  if (mine) showSigned(fillIndex_);
}

void LastLoginRewardMng::showSigned(int dayIndex) {
  WindTextPanel::instance().pushString(kSignedText, kGreen);
  AudioEngine_getModule().playEffectById(kSignSound, false);
  ActAllPanel& screen = ActAllPanel_getModule();
  // The view is refreshed by row: index 5 with 4 days per row lies in row 1.
  ActAllPanel_monthSignViewRefreshCell(dayIndex / kDaysPerRow);
  screen.refreshLoginDays();
  screen.refreshSigningFillDays();
  // Type 0 stands in when the index lies outside the table.
  const int rewardType = dayIndex >= 0 && dayIndex < getMonthSigningDBNum()
                             ? monthSignDB[static_cast<size_t>(dayIndex)].RewardInfo.Type
                             : 0;
  screen.flyFromSignDay(dayIndex, rewardType);
  auto& chests = NetCallbackManager_getChestRewardDB();
  for (const OpenChestReward& chest : chests) {
    GetRewardPanel& reveal = GetRewardPanel_getModule();
    reveal.setTreasureInfo(chest.Type, chest.RewardInfos);
    reveal.show(true);
  }
  // Reset after the loop has handed over each chest, so the next sign does not reveal the same
  // ones again.
  NetCallbackManager_resetChestRewardDB();
}

void LastLoginRewardMng::onLastsLoginInfo(const Message& message) {
  auto answer = msg::read_answer<Msg_Resp_LastsLoginRewardInfo>(message, kNetCallback);
  if (!answer) return;
  lastsLoginRewards_ = std::move(answer->Rewards);
}

// Answers come in the order the claims went out, so each answers the oldest claim.
void LastLoginRewardMng::onLastsLoginReceive(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_LastsLoginRewardReceive>(message, kNetCallback);
  if (!answer) return;
  // Calling front() on an empty deque is undefined, so a stray answer has to stop here.
  if (claimsPending_.empty()) {
    GameHost::instance().cclog(std::string(kNetCallback) + ": login reward answer without a claim, ignored");
    return;
  }
  const int dayIndex = claimsPending_.front();
  // Removed before the result is looked at, so a refused day can be claimed again.
  claimsPending_.pop_front();
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  // From here this mark blocks a second claim of the day, in place of the queue entry just
  // removed.
  NativePlayer::instance().setContinuousLoginRewardReceive(dayIndex);
  WindTextPanel::instance().pushString(kSignedText, kGreen);
}
