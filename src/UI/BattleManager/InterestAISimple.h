#pragma once

#include "src/Runtime/ModuleTable.h"

// The waves of a lane-defence battle. Until the battle AI is built this is a seam: it is started
// with every battle of its kind and decides for itself, later, whether to act.
class InterestAISimple final : public Module {
 public:
  void initialize() {}
};

InterestAISimple& InterestAISimple_getModule();
