#pragma once

#include "src/Runtime/ModuleTable.h"

// The monthly sign-in and login rewards. Until it is built this is a seam: it asks for the
// sign-in information and answers from the two values its reply will set.
class LastLoginRewardMng final : public Module {
 public:
  // Sends the monthly sign-in information request.
  void requestMonthSigningInfo() const;
  // 0 when today's login reward has been taken, else 1.
  int getRewardDaysNum() const { return rewardTakenToday ? 0 : 1; }
  // Paid fill-in sign-ins made this month, as the server last reported.
  int getFillTimes() const { return fillTimes; }
  void setFillTimes(int times) { fillTimes = times; }

  bool rewardTakenToday = false;
  int fillTimes = 0;
};

LastLoginRewardMng& LastLoginRewardMng_getModule();
