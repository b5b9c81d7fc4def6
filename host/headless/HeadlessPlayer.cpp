/*
 * Answers the player lookups that need more than handing back a field: cost checks, currencies,
 * the sign-in calendar and the reward bits. The sign-in lookups by day share day(), so a day
 * without an entry gives a neutral answer: none, 0 or false.
 */
#include "host/headless/HeadlessPlayer.h"

// Kinds as rewards and costs name them: gold 1, wood 2, diamonds 3, medals 7, experience 8,
// blackwater 9, dust 10, a currency 13 (its sub-type the kind), food 14.
int HeadlessPlayer::isCostInfoEnough(int resourceType, int subType, int amount, bool flag) {
  // Counted before the kind is looked at, so a check of an unlisted kind counts too.
  if (flag) ++flaggedCostChecks;
  int held = 0;
  switch (resourceType) {
    case 1: held = gold; break;
    case 2: held = wood; break;
    case 3: held = credit; break;
    case 7: held = honorPoints; break;
    case 8: held = exp; break;
    case 9: held = blackWater; break;
    case 10: held = dust; break;
    case 13: held = getCurrencyValue(subType); break;
    case 14: held = food; break;
    default: return 0;
  }
  // The result is the surplus, negative when short: 30 held against 50 gives -20. The subtraction
  // runs in 64 bits because 0 minus INT32_MIN does not fit an int; the clamp then gives INT32_MAX.
  return static_cast<int>(std::clamp<int64_t>(int64_t{held} - amount, INT32_MIN, INT32_MAX));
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
  // The range test comes first, as shifting a 32-bit value by 32 or more, or by a negative count,
  // is undefined. With the mask at 5 (binary 101), indexes 0 and 2 answer true.
  return dayIndex >= 0 && dayIndex < 32 && (continuousLoginRewardsTaken >> dayIndex & 1u) != 0;
}

void HeadlessPlayer::setContinuousLoginRewardReceive(int dayIndex) {
  if (dayIndex >= 0 && dayIndex < 32) continuousLoginRewardsTaken |= 1u << dayIndex;
}

// The pointer leads into signInDays and holds until that entry is erased.
const HeadlessPlayer::SignInDay* HeadlessPlayer::day(int dayIndex) const {
  auto found = signInDays.find(dayIndex);
  return found == signInDays.end() ? nullptr : &found->second;
}
