#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The opponent's AI of a card duel. Until the battle AI is built this is a seam: it is started
// with every battle of its kind and decides for itself, later, whether to act; it counts what
// the battle asks of it.
class BattleAIData final : public Module {
 public:
  void initialize() {}
  void update(float) { ++updates; }
  void secondUpdate(int) { ++secondUpdates; }
  void secondUpdateObjectEvent(int, int, int, int, int, int, int, float, float, int, int) {
    ++objectEvents;
  }
  void setCardUsed(int deckIndex, int) { usedCards.push_back(deckIndex); }
  void addMana(int n) { manaAdded += n; }
  void enterAIMode() { ++aiModeEntries; }
  void leave() { ++leaves; }

  int updates = 0, secondUpdates = 0, objectEvents = 0, manaAdded = 0, aiModeEntries = 0,
      leaves = 0;
  std::vector<int> usedCards;
};

BattleAIData& BattleAIData_getModule();
