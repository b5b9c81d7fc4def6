#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/HostSingleton.h"

// A reward or a price of the host's sign-in calendar: kind (E_RewardType_*), id, amount.
struct HostSignInItem {
  int Type{};
  int BaseID{};
  int Num{};
  friend bool operator==(const HostSignInItem&, const HostSignInItem&) = default;
};

// The host's authoritative player state and the server clock.
class NativePlayer : public HostSingleton<NativePlayer> {
 public:
  virtual ~NativePlayer() = default;
  virtual int64_t getServerTime() = 0;  // whole seconds of the server clock
  virtual int64_t getUserId() = 0;
  virtual int getDBServerID() = 0;  // the server the player's record lives on
  virtual std::string getUserName() = 0;  // empty until the player has chosen a name
  virtual int getGold() = 0;
  virtual int getWood() = 0;
  virtual int getCredit() = 0;  // diamonds
  virtual int getBlackWater() = 0;
  virtual int geDust() = 0;
  virtual int getHonorPoints() = 0;     // trophies
  virtual int getHonorPointsMax() = 0;  // the most trophies ever held
  virtual int getArenaLvl() = 0;
  virtual int getPlayerLevel() = 0;
  virtual int getPlayerExp() = 0;
  virtual int getVictoryTimes() = 0;  // battles won
  virtual int getFood() = 0;
  virtual int getIron() = 0;
  virtual int getCurrencyValue(int kind) = 0;  // 0 for a kind the player has none of
  virtual uint32_t getGuide() = 0;             // finished tutorial steps, bit (step - 1)
  virtual void setGuide(uint32_t mask) = 0;
  virtual void setGuideSub(uint32_t subStep) = 0;
  // >= 0 when affordable, else minus the shortfall. The flag is the host's own (the star-up
  // request passes true).
  virtual int isCostInfoEnough(int resourceType, int subType, int amount, bool flag = false) = 0;
  virtual int getGuildPost() = 0;  // the player's post in the own guild
  // Guild cards the player has given, as the host counts them.
  virtual int getGuildGivingCount() = 0;
  virtual void setGuildGivingCount(int count) = 0;

  // The host's sign-in calendar of the current month, by day index (day number - 1): the day's
  // reward, the VIP level that doubles it (0: none), its signed mark and its fill-in price.
  virtual std::optional<HostSignInItem> getSiginInfo(int dayIndex) = 0;
  virtual int getVipDoubleLevel(int dayIndex) = 0;
  virtual bool isSignined(int dayIndex) = 0;
  virtual std::optional<HostSignInItem> getFillSiginCost(int dayIndex) = 0;
  virtual int getMonthSiginNums() = 0;  // days signed this month
  // Asks the host to bring its sign-in calendar up to date.
  virtual void getMonthSiginInfo() = 0;

  // The run of days in a row with a login, and the taken marks of its day rewards by day index
  // (day number - 1).
  virtual int getContinuousLoginDays() = 0;
  virtual bool isContinuousLoginRewardReceive(int dayIndex) = 0;
  virtual void setContinuousLoginRewardReceive(int dayIndex) = 0;
};
