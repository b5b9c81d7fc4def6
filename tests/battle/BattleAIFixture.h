#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

// A card duel whose opponent the tests drive directly. Card records (small ids, as the AI's
// tables name them):
//   soldiers  1 (3 mana, class 1), 2 (2, class 2), 3 (4, class 3), 5 (2, class 5),
//             10 (3, class 4), 14 (2, class 9), 24 (5, class 5), 40 (6, class 1, stands like a
//             building), 50 (0 mana, class 9);
//   spells    3 (3 mana, 300 damage in its second result), 4 (4, 500), 6 (4, 100 × 6),
//             8 (3, no damage), 9 (6, 2000);
//   buildings 6 (4 mana, guards), 7 (5, attacks), 16 (3, bombs).
class BattleAIFixture : public testing::Test {
 protected:
  using Card = BattleSetup::Card;
  static constexpr int S = E_CardType_Soldier, K = E_CardType_Skill, B = E_CardType_Build;

  BattleAIFixture() {
    setTable(h, "soldier",
             "id\tUseMana\tCardGroupType\tIsRealBuild\n"
             "1\t3\t1\t0\n2\t2\t2\t0\n3\t4\t3\t0\n5\t2\t5\t0\n10\t3\t4\t0\n14\t2\t9\t0\n"
             "24\t5\t5\t0\n40\t6\t1\t1\n50\t0\t9\t0\n");
    setTable(h, "skill",
             "ID\tUseMana\tSolSklID\n3\t3\t503\n4\t4\t504\n6\t4\t506\n8\t3\t508\n9\t6\t509\n");
    setTable(h, "sceneBuild", "ID\tUseMana\tAffectType\n6\t4\t0\n7\t5\t2\n16\t3\t1\n");
    setTable(h, "soldierSkillLvl",
             "id\tlevel\tResultType[]\tResultParam2[]\n"
             "503\t1\t2;1\t50;300\n504\t1\t1\t500\n506\t1\t1\t100\n508\t1\t2\t0\n"
             "509\t1\t1\t2000\n");
    setup.mana(1, 10, 10, 2000);
  }

  // Installs the set-up, starts a fresh battle (ending the one that runs) and the opponent.
  void start() {
    if (engine.isBattleNow()) engine.endBattle(E_BattleResult_Draw);
    setup.install(h.host());
    startBattle(h.host());
    ai().initialize();
  }
  BattleAIData& ai() { return BattleAIData_getModule(); }
  void seed(unsigned value) { h.host().random().seed(value); }

  // Replaces a script hook by a recorder (the opponent calls hooks by name).
  template <class... Args>
  void recordHook(const std::string& name) {
    globals().define<void(Args...)>(name, [this, name](Args...) { hookCalls.push_back(name); });
  }
  int hookCount(const std::string& name) const {
    return static_cast<int>(std::count(hookCalls.begin(), hookCalls.end(), name));
  }

  // The opponent's plays the engine was asked for.
  std::vector<HeadlessBattleEngine::Play> opponentPlays() const {
    std::vector<HeadlessBattleEngine::Play> plays;
    for (const auto& p : engine.plays()) {
      if (p.side == 1) plays.push_back(p);
    }
    return plays;
  }

  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
  BattleSetupBuilder setup;
  std::vector<std::string> hookCalls;
};
