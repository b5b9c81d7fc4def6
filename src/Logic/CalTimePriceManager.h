#pragma once

#include <cstdint>

#include "src/Runtime/ModuleTable.h"

// The price of reviving a fallen hero at once, from the time slices of the static table
// "revive_price" (`time` the end of a slice in seconds, `coefficient` seconds per credit,
// `isFree` "0" for a charged slice). It keeps no state.
class CalTimePriceManager final : public Module {
 public:
  // Credits for `seconds` of remaining revive time: each charged slice below it costs its whole
  // length rounded up, the slice holding it costs the part up to it rounded up, a free slice
  // holding it ends the charge, time past the table is free. 0 for seconds <= 0.
  int64_t CalcReviveTime_Credit(int64_t seconds) const;
};

CalTimePriceManager& CalTimePrice_getModule();
