#pragma once

#include <cstdint>
#include <map>

#include "src/Runtime/ModuleTable.h"

// Month cards. Until they are built this is a seam that asks for the month-card information
// and keeps the end times a payment set, by card type (1 the monthly card, 2 the permanent card,
// whose end time 1 means owned).
class MonthCardMng final : public Module {
 public:
  void requestMonthCardInfo() const;
  void setGeneraMonthCardEndTime(int type, int64_t endTime) { endTimes[type] = endTime; }

  std::map<int, int64_t> endTimes;
};

MonthCardMng& MonthCardMng_getModule();
