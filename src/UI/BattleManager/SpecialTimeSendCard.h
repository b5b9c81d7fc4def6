#pragma once

#include "src/Runtime/ModuleTable.h"

// The scripted drops of a battle. Until the battle AI is built this is a seam: it is started with
// every battle of its kind and decides for itself, later, whether to act; it counts its second
// ticks.
class SpecialTimeSendCard final : public Module {
 public:
  void initialize() {}
  void secondUpdate(int) { ++secondUpdates; }

  int secondUpdates = 0;
};

SpecialTimeSendCard& SpecialTimeSendCard_getModule();
