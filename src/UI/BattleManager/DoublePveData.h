#pragma once

#include "src/Runtime/ModuleTable.h"

// The partner's AI of a co-operative lane-defence battle. Until the battle AI is built this is a
// seam: it is started with every battle of its kind and decides for itself, later, whether to act.
class DoublePveData final : public Module {
 public:
  void initialize() {}
};

DoublePveData& DoublePveData_getModule();
