#pragma once

#include <cstdint>

#include "host/HostSingleton.h"

// The host's price table: what time and missing resources cost in diamonds.
class TimePriceManager : public HostSingleton<TimePriceManager> {
 public:
  virtual ~TimePriceManager() = default;
  // Diamonds that finish `seconds` of waiting at once.
  virtual int CalcTime_Credit(int64_t seconds) = 0;
  // Diamonds that replace `amount` of missing gold, wood or blackwater.
  virtual int CalcTime_CreditByGold(int amount) = 0;
  virtual int CalcTime_CreditByWood(int amount) = 0;
  virtual int CalcTime_CreditByWater(int amount) = 0;
  // Gold that `credits` price units are worth (a hero's instant revival).
  virtual int CalcCredit_Gold(int64_t credits) = 0;
};
