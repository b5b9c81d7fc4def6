#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The partner's AI of a co-operative lane-defence battle. Until the battle AI is built this is a
// seam: it is started with every battle of its kind and decides for itself, later, whether to act;
// it counts what the battle asks of it.
class DoublePveData final : public Module {
 public:
  void initialize() {}
  void update(float) { ++updates; }
  void addMana(int n) { manaAdded += n; }
  void setCardUsed(int deckIndex, int) { usedCards.push_back(deckIndex); }
  void enterAIMode() { ++aiModeEntries; }
  void setAllDisabled() { ++disables; }
  void leave() { ++leaves; }

  int updates = 0, manaAdded = 0, aiModeEntries = 0, disables = 0, leaves = 0;
  std::vector<int> usedCards;
};

DoublePveData& DoublePveData_getModule();
