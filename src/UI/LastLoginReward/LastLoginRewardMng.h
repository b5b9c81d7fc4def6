#pragma once

#include "src/Runtime/ModuleTable.h"

// The login rewards and the monthly sign-in. Until it is built this is a seam holding the
// number of paid fill-in sign-ins made this month.
class LastLoginRewardMng final : public Module {
 public:
  // As the server last reported it; 0 before any report.
  int getFillTimes() const { return fillTimes_; }
  void setFillTimes(int times) { fillTimes_ = times; }

 private:
  int fillTimes_ = 0;
};

LastLoginRewardMng& LastLoginRewardMng_getModule();
