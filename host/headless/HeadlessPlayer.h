/*
 * Keeps one player's values in public fields and serves them through the NativePlayer interface.
 * The plain getters hand back their field as it stands, so whatever is written to a field shows in
 * the next call. The login data and the server's later reports are written straight into these
 * fields, without going through setters. Currency and sign-in lookups go through maps, where a
 * missing entry reads as nothing held or nothing done.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/NativePlayer.h"
#include "host/headless/HeadlessServerClock.h"

class HeadlessPlayer final : public NativePlayer {
 public:
  int64_t getServerTime() override { return serverTime.get(); }
  int64_t getUserId() override { return userId; }
  int getDBServerID() override { return serverId; }
  std::string getUserName() override { return userName; }
  int getGold() override { return gold; }
  int getWood() override { return wood; }
  int getCredit() override { return credit; }
  int getBlackWater() override { return blackWater; }
  int geDust() override { return dust; }
  int getHonorPoints() override { return honorPoints; }
  int getHonorPointsMax() override { return honorPointsMax; }
  int getArenaLvl() override { return arenaLevel; }
  int getPlayerLevel() override { return level; }
  int getPlayerExp() override { return exp; }
  int getVictoryTimes() override { return victoryTimes; }
  int getFood() override { return food; }
  int getIron() override { return iron; }
  int getCurrencyValue(int kind) override;
  uint32_t getGuide() override { return guide; }
  void setGuide(uint32_t mask) override { guide = mask; }
  // Kept apart from the mask, so changing the one leaves the other alone.
  void setGuideSub(uint32_t subStep) override { guideSub = subStep; }
  int isCostInfoEnough(int resourceType, int subType, int amount, bool flag) override;
  int getGuildPost() override { return guildPost; }
  int getGuildGivingCount() override { return guildGivingCount; }
  // Replaces the count rather than adding to it, so the caller passes the new total.
  void setGuildGivingCount(int count) override { guildGivingCount = count; }
  std::optional<HostSignInItem> getSiginInfo(int dayIndex) override;
  int getVipDoubleLevel(int dayIndex) override;
  bool isSignined(int dayIndex) override;
  std::optional<HostSignInItem> getFillSiginCost(int dayIndex) override;
  int getMonthSiginNums() override;
  // Asking is only counted; signInDays stays as it is and has to be filled separately.
  void getMonthSiginInfo() override { ++monthSignInfoAsks; }
  int getContinuousLoginDays() override { return continuousLoginDays; }
  bool isContinuousLoginRewardReceive(int dayIndex) override;
  void setContinuousLoginRewardReceive(int dayIndex) override;

  HeadlessServerClock serverTime;
  int64_t userId = 0;
  int serverId = 1;
  std::string userName;
  int guildPost = 0;
  int guildGivingCount = 0;
  int gold = 0, wood = 0, credit = 0, blackWater = 0, dust = 0, honorPoints = 0, level = 1;
  int flaggedCostChecks = 0;  // the cost checks made with the host's flag
  int honorPointsMax = 0, arenaLevel = 1, exp = 0, food = 0;
  int iron = 0;
  int victoryTimes = 0;
  // By currency kind. A kind without an entry reads 0 through getCurrencyValue, and reading it
  // adds no entry.
  std::map<int, int> currencies;
  // The login data sets guide but leaves guideSub as it was.
  uint32_t guide = 0, guideSub = 0;

  // One day of the sign-in calendar.
  struct SignInDay {
    std::optional<HostSignInItem> reward;
    int vipDoubleLevel = 0;
    bool signedIn = false;
    std::optional<HostSignInItem> fillCost;
  };
  std::map<int, SignInDay> signInDays;  // by day index
  int monthSignInfoAsks = 0;
  int continuousLoginDays = 0;
  uint32_t continuousLoginRewardsTaken = 0;  // bit i: the reward of day index i taken

 private:
  // Null for a day without an entry, so callers test the pointer before reading a member.
  const SignInDay* day(int dayIndex) const;
};
