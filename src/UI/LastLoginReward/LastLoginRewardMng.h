#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/Message.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/NetManager/ReplyForwards.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Tools.h"

// The monthly sign-in: this month's table of reward days and the player's progress in it. Days
// are signed strictly in order, one sign per server day; missed days can be filled in after
// today's sign against a price. Also the day rewards of the login run (days in a row with a
// login): the list, asked anew whenever it is shown, and the claims, whose taken marks live in
// the host's player state. The answers are owned here and passed on, whole, to the receivers
// that asked for them.
class LastLoginRewardMng final : public Module {
 public:
  // Binds the info, sign, fill-in and login-run answers to LastLoginRewardMng_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  bool isLastsLoginRewardInfosInit() const { return isRewardInfosInit; }
  int getMonthSigningDBNum() const { return static_cast<int>(monthSignDB.size()); }
  const std::vector<MSG_MONTHSIGNING_DB>& getMonthSigningDBs() const { return monthSignDB; }
  int getFillTimes() const { return signingFillTimes; }
  void setFillTimes(int times) { signingFillTimes = times; }
  int getSigningDays() const;
  // Reward day `day` counts from 1.
  bool isReceiveSigningReward(int day) const;
  // Whether today (on the server day) has been signed; the first question after a month change
  // clears the signed days.
  bool isReceiveTodayReward();
  // The sign-in badge count: 0 when today has been signed, else 1.
  int getRewardDaysNum() { return isReceiveTodayReward() ? 0 : 1; }
  int getSigningFillDays();
  // The first unsigned reward day, from 1 (33 when all 32 are signed).
  int getSignFillDay() const;
  // The diamonds a fill-in costs: the day's own price when it has one, else the formula price
  // of the month's next fill-in.
  int getSignFillPrice(const T_CostInfo& fillInfo) const;

  void requestMonthSigningInfo() const;
  // `dayIndex` is the 0-based reward day the sign will take (the server signs the next day).
  void requestMonthSigning(int dayIndex);
  // Fills in the first unsigned day when the player can pay for it.
  void requestMonthSigningFill();

  // The login run's day rewards: day d's rewards at position d - 1, of which the first is shown.
  int getLastsLoginRewardInfosNum() const { return static_cast<int>(lastsLoginRewards_.size()); }
  const std::vector<std::vector<T_RewardInfo>>& getLastsLoginRewardInfos() const { return lastsLoginRewards_; }
  void requestLastsLoginRewardInfo() const;
  // Claims the reward of a day the run has reached and not yet taken, by day index (day - 1);
  // any other day, or one whose claim is still unanswered, sends nothing.
  void requestLastsLoginRewardReceive(int dayIndex);

  void netCallback(int msgId, const Message& message);

  void passOnAnswers(int msgId, const std::string& handler) { forwards_.add(msgId, handler); }
  void stopPassingOnAnswers(int msgId, const std::string& handler) { forwards_.remove(msgId, handler); }

 private:
  void onInfo(const Message& message);
  void onSign(const Message& message);
  void onFill(const Message& message);
  void onLastsLoginInfo(const Message& message);
  void onLastsLoginReceive(const Message& message);
  // The screen effects of an accepted sign or fill-in of reward day `dayIndex` (0-based).
  void showSigned(int dayIndex);

  bool isRewardInfosInit = false;
  std::vector<MSG_MONTHSIGNING_DB> monthSignDB;
  BitArray signingNum{};  // flag d - 1 set: reward day d signed
  int64_t signingTime = 0;
  int signingFillTimes = 0;
  int signIndex_ = 0;
  int fillIndex_ = 0;
  bool signPending_ = false;
  bool fillPending_ = false;
  std::vector<std::vector<T_RewardInfo>> lastsLoginRewards_;
  std::deque<int> claimsPending_;  // day indexes claimed, in the order sent
  ReplyForwards forwards_;
};

LastLoginRewardMng& LastLoginRewardMng_getModule();
