#pragma once

#include "src/Runtime/ModuleTable.h"

// The waves of a lane-defence battle. Until the battle AI is built this is a seam: it is started
// with every battle of its kind and decides for itself, later, whether to act; it counts what
// the battle asks of it.
class InterestAISimple final : public Module {
 public:
  void initialize() {}
  void secondUpdate(int) { ++secondUpdates; }
  void leave() { ++leaves; }

  int secondUpdates = 0, leaves = 0;
};

InterestAISimple& InterestAISimple_getModule();
