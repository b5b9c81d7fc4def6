#pragma once

#include "src/Runtime/ModuleTable.h"

// The opponent's AI of a card duel. Until the battle AI is built this is a seam: it is started
// with every battle of its kind and decides for itself, later, whether to act.
class BattleAIData final : public Module {
 public:
  void initialize() {}
};

BattleAIData& BattleAIData_getModule();
