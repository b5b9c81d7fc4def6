/*
 * Works out the server's current month, draws the rewards of single days and carries the sign and
 * fill-in requests of a screen. A screen calls listen(true) first, then sign or fill, and hands
 * each message it receives to take, which accepts only an answer to a request that is still
 * pending. Days are numbered from 1 on the screens but from 0 in the host's calendar and in the
 * fill-in message.
 */
#include "src/UI/SignInCalendar.h"

#include <cstdio>

#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/ItemManager.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/UI/IconManager.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"

namespace {

constexpr int kSignedText = 30092, kFilledText = 30089, kAlreadyText = 30091;
constexpr int kSignFailedText = 30093, kFillFailedText = 30090;
// The answer code for a day signed before; 0 is success and other codes are failures.
constexpr int kAlready = 1;

std::string iconOf(const HostSignInItem& item) {
  return IconManager_getModule().getIconPath(item.Type, item.BaseID).value_or("");
}

}  // namespace

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // So February has 29 days in 2024 and 2000, but 28 in 1900. A month outside 1 to 12 gave 0
  // above, before the table is read.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

SignInMonth signInMonthNow() {
  const ServerDate today = serverDateOf(NativePlayer::instance().getServerTime());
  return {today.month, today.day, daysInMonth(today.year, today.month)};
}

std::string twoDigitMonth(int month) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", month);
  return text;
}

std::optional<int> dayIndexThisMonth(int64_t serverTime) {
  const ServerDate date = serverDateOf(serverTime);
  const ServerDate today = serverDateOf(NativePlayer::instance().getServerTime());
  // The year is compared too, or the same month of last year would pass. On 20 March, a time on 5
  // March of that year gives 4.
  if (date.year != today.year || date.month != today.month) return std::nullopt;
  return date.day - 1;
}

bool drawSignInDayReward(const WidgetRef& dayButton, int dayIndex) {
  NativePlayer& player = NativePlayer::instance();
  const std::optional<HostSignInItem> reward = player.getSiginInfo(dayIndex);
  // Without a reward the button keeps its earlier icon and texts; the caller learns of it from the
  // result.
  if (!reward) return false;
  dayButton->getChildByName("rewardImageView")->loadTexture(iconOf(*reward));
  dayButton->getChildByName("itemNumTextBMFont")->setText(std::to_string(reward->Num));
  const int vip = player.getVipDoubleLevel(dayIndex);
  const WidgetRef vipLayout = dayButton->getChildByName("vipLayout");
  vipLayout->setVisible(vip > 0);
  if (vip > 0) vipLayout->getChildByName("vipNumTextBMFont")->setText("V" + std::to_string(vip));
  return true;
}

void drawSignInPopupReward(const WidgetRef& popup, int dayIndex) {
  popup->setVisible(true);
  // A day without a reward is drawn from a default item instead of stopping the popup.
  const HostSignInItem reward = NativePlayer::instance().getSiginInfo(dayIndex).value_or(HostSignInItem{});
  popup->getChildByName("itemBGSprite")->getChildByName("itemSprite")->loadTexture(iconOf(reward));
  popup->getChildByName("itemTextBMFont")->setText(ItemManager::instance().getItemName(reward.BaseID, reward.Type));
  popup->getChildByName("itemNumTextBMFont")->setText(std::to_string(reward.Num));
}

void SignInRequests::listen(bool on) {
  LastLoginRewardMng& model = LastLoginRewardMng_getModule();
  for (int id : {_MSG_RESP_MONTHSIGNING, _MSG_RESP_MONTHSIGNING_FILL}) {
    if (on) {
      model.passOnAnswers(id, receiver_);
    } else {
      model.stopPassingOnAnswers(id, receiver_);
    }
  }
  // An answer that arrives after the screen stopped listening then finds no pending request and is
  // ignored by take.
  if (!on) signPending_ = fillPending_ = false;
}

void SignInRequests::sign() {
  signPending_ = true;
  msg::write_buffer(Msg_Request_MonthSigning{});
}

void SignInRequests::fill(int day) {
  // Checked before the cast below: day 0 would become -1 and wrap to 255. Day 5 is sent as index
  // 4.
  if (day < 1 || day > MAX_MSG_MONTHSIGNING_NUM) {
    GameHost::instance().cclog(receiver_ + ": no day " + std::to_string(day) + " to fill in");
    return;
  }
  fillPending_ = true;
  msg::write_buffer(Msg_Request_MonthSigningFill{.SigningIdx = static_cast<uint8_t>(day - 1)});
}

std::optional<SignInRequests::Answer> SignInRequests::take(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_MONTHSIGNING && signPending_) {
    const auto answer = msg::read_answer<Msg_Resp_MonthSigning>(message, receiver_.c_str());
    // The pending mark stays set when the message cannot be read, so a later readable answer is
    // still accepted.
    if (!answer) return std::nullopt;
    signPending_ = false;
    return Answer{false, answer->Ret, answer->SigningTime};
  }
  if (msgId == _MSG_RESP_MONTHSIGNING_FILL && fillPending_) {
    const auto answer = msg::read_answer<Msg_Resp_MonthSigningFill>(message, receiver_.c_str());
    if (!answer) return std::nullopt;
    fillPending_ = false;
    return Answer{true, answer->Ret, answer->SigningTime};
  }
  return std::nullopt;
}

void SignInRequests::toast(const Answer& answer) {
  // The "already" text serves both kinds of request; success and failure each have one text for
  // signing and one for filling in.
  const int text = answer.ret == 0         ? (answer.fillIn ? kFilledText : kSignedText)
                   : answer.ret == kAlready ? kAlreadyText
                                            : (answer.fillIn ? kFillFailedText : kSignFailedText);
  WindTextPanel::instance().pushString(text);
}
