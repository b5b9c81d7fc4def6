/*
 * Turns a battle's set-up into an AI side's starting hand, hero and mana, and draws the script
 * that will play it. Neither function changes the set-up.
 */
#include "src/UI/BattleManager/BattleAIHand.h"

#include <algorithm>
#include <vector>

#include "host/GameHost.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"

BattleAIHand loadBattleAIHand(const BattleSetup& setup, int side) {
  BattleAIHand hand;
  const auto& deck = setup.CardInfos[static_cast<size_t>(side)];
  for (size_t i = 0; i < hand.cards.size(); ++i) {
    BattleAICard& card = hand.cards[i];
    if (i < deck.size() && deck[i].CardType > 0 && deck[i].BaseID > 0) {
      card = {deck[i].CardType, deck[i].BaseID, deck[i].Lvl, false};
    }
    // Rejected entries and positions past the deck's end still have BaseID 0 here, so the
    // remaining cards keep their deck positions as slot numbers.
    if (card.BaseID == 0) card.IsUsed = true;
  }
  const int heroId = setup.HeroID[static_cast<size_t>(side)];
  hand.hero = {E_CardType_Hero, std::max(0, heroId), setup.HeroLvl[static_cast<size_t>(side)],
               heroId <= 0};
  hand.maxMana = std::max(0, setup.MaxMana[static_cast<size_t>(side)]);
  // The maximum is raised to 0 first because clamp needs low <= high: a maximum of −5 with 7
  // starting mana gives 0 and 0.
  hand.mana = std::clamp(setup.InitialMana[static_cast<size_t>(side)], 0, hand.maxMana);
  return hand;
}

int chooseBattleAIScript(const BattleSetup& setup, int scripts, const std::string& who) {
  std::vector<int> listed;
  for (int id : setup.AIScriptID) {
    if (id != 0) listed.push_back(id);
  }
  if (listed.empty()) return 1;
  // Duplicates weigh in: {0, 2, 2, 3} lists 2, 2, 3, so script 2 comes up twice as often as 3.
  const int script =
      listed[static_cast<size_t>(battle_ai::draw(1, static_cast<int>(listed.size())) - 1)];
  if (script >= 1 && script <= scripts) return script;
  GameHost::instance().cclog(who + ": script " + std::to_string(script) +
                             " does not exist; script 1 plays");
  return 1;
}
