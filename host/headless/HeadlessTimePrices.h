#pragma once

#include <cstdint>

#include "host/TimePriceManager.h"

// The price table of the headless host: each kind has a number of units one diamond buys, and
// a price is the amount over that, rounded up; nothing (or less) costs 0.
class HeadlessTimePrices final : public TimePriceManager {
 public:
  int CalcTime_Credit(int64_t seconds) override { return price(seconds, secondsPerCredit); }
  int CalcTime_CreditByGold(int amount) override { return price(amount, goldPerCredit); }
  int CalcTime_CreditByWood(int amount) override { return price(amount, woodPerCredit); }
  int CalcTime_CreditByWater(int amount) override { return price(amount, waterPerCredit); }
  // One credit is worth as much gold as one diamond replaces.
  int CalcCredit_Gold(int64_t credits) override {
    return credits <= 0 ? 0 : static_cast<int>(credits * goldPerCredit);
  }

  int64_t secondsPerCredit = 60;
  int64_t goldPerCredit = 10, woodPerCredit = 10, waterPerCredit = 1;

 private:
  static int price(int64_t amount, int64_t unitsPerCredit) {
    if (amount <= 0 || unitsPerCredit <= 0) return 0;
    return static_cast<int>((amount + unitsPerCredit - 1) / unitsPerCredit);
  }
};
