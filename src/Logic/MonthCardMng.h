#pragma once

#include "src/Runtime/ModuleTable.h"

// Month cards. Until they are built this is a seam that asks for the month-card information.
class MonthCardMng final : public Module {
 public:
  void requestMonthCardInfo() const;
};

MonthCardMng& MonthCardMng_getModule();
