#pragma once

#include <array>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/constants/Sizes.h"

// One card of an AI's hand, or its hero.
struct BattleAICard {
  int CardType{};
  int BaseID{};  // 0: an empty slot, used for good
  int Lvl{};
  bool IsUsed{};
};

// What an AI-played side starts a battle with, read from the battle's set-up: the deck's cards
// (empty or unreadable slots count as used), the hero (none when its id is not above 0) and the
// mana, the starting amount kept within 0 and the maximum.
struct BattleAIHand {
  std::array<BattleAICard, MAX_DUNGEON_CARD_NUM> cards{};
  BattleAICard hero{};
  int maxMana = 0;
  double mana = 0;
};

BattleAIHand loadBattleAIHand(const BattleSetup& setup, int side);

// The script a side plays: one of the set-up's listed script ids at random, 1 when none is
// listed or the one drawn is not among 1 to `scripts` (a log line under the module name `who`).
int chooseBattleAIScript(const BattleSetup& setup, int scripts, const std::string& who);
