#pragma once

#include "src/Runtime/ModuleTable.h"

// The set-up's scripted drops, in every battle: each entry whose second has come is dropped by id
// at its grid point for its side. It keeps no state and reads the set-up at every tick.
class SpecialTimeSendCard final : public Module {
 public:
  void initialize() {}
  void secondUpdate(int sec);
};

SpecialTimeSendCard& SpecialTimeSendCard_getModule();
