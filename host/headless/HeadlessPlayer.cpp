#include "host/headless/HeadlessPlayer.h"

int HeadlessPlayer::isCostInfoEnough(int resourceType, int, int amount, bool flag) {
  if (flag) ++flaggedCostChecks;
  int held = 0;
  switch (resourceType) {
    case 1: held = gold; break;
    case 2: held = wood; break;
    case 3: held = credit; break;
    case 9: held = blackWater; break;
    default: return 0;
  }
  return held - amount;
}

int HeadlessPlayer::getCurrencyValue(int kind) {
  auto found = currencies.find(kind);
  return found == currencies.end() ? 0 : found->second;
}

std::optional<HostSignInItem> HeadlessPlayer::getSiginInfo(int dayIndex) {
  const SignInDay* signIn = day(dayIndex);
  return signIn ? signIn->reward : std::nullopt;
}

int HeadlessPlayer::getVipDoubleLevel(int dayIndex) {
  const SignInDay* signIn = day(dayIndex);
  return signIn ? signIn->vipDoubleLevel : 0;
}

bool HeadlessPlayer::isSignined(int dayIndex) {
  const SignInDay* signIn = day(dayIndex);
  return signIn && signIn->signedIn;
}

std::optional<HostSignInItem> HeadlessPlayer::getFillSiginCost(int dayIndex) {
  const SignInDay* signIn = day(dayIndex);
  return signIn ? signIn->fillCost : std::nullopt;
}

int HeadlessPlayer::getMonthSiginNums() {
  int count = 0;
  for (const auto& entry : signInDays) count += entry.second.signedIn ? 1 : 0;
  return count;
}

bool HeadlessPlayer::isContinuousLoginRewardReceive(int dayIndex) {
  return dayIndex >= 0 && dayIndex < 32 && (continuousLoginRewardsTaken >> dayIndex & 1u) != 0;
}

void HeadlessPlayer::setContinuousLoginRewardReceive(int dayIndex) {
  if (dayIndex >= 0 && dayIndex < 32) continuousLoginRewardsTaken |= 1u << dayIndex;
}

const HeadlessPlayer::SignInDay* HeadlessPlayer::day(int dayIndex) const {
  auto found = signInDays.find(dayIndex);
  return found == signInDays.end() ? nullptr : &found->second;
}
