/*
 * Puts a headless host into a running duel that benchmarks can drive by frame, by second or by
 * object event. The constructor clears the shared state, loads small static tables, stores the
 * battle setup, registers the callbacks and then starts the battle; event() feeds the prepared
 * objects to the engine. ModuleTable and globals() are shared by the whole process and are cleared
 * on both construction and destruction, so two duels must not be alive at once.
 */
#pragma once

// A card duel of 40 objects for the battle benchmarks: eight soldiers a side (the opponent's
// deck with a spell and a building), the opponent's script and its callbacks, or empty ones.

#include <array>
#include <string>
#include <utility>

#include "host/BattleEngine.h"
#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/StaticTableText.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BattleManager/BattleAIData.h"

namespace bench_duel {

constexpr float kFrame = 1.0f / 60;
constexpr int kObjects = 40;

// One object of the scripted battle: a soldier of either side somewhere on the map.
struct Object {
  int side, cardId, hp, hpPercent;
  float x, y;
  int target, lifeTime;
};

struct ScriptedDuel {
  explicit ScriptedDuel(bool withAI) {
    ModuleTable::instance().clear();
    globals().clear();
    // The same eight IDs fill the soldier table and both decks, so each soldier card has a table
    // row.
    const std::array<int, 8> soldiers{1, 2, 3, 5, 10, 13, 24, 35};
    std::string soldierTable = "id\tUseMana\tCardGroupType\tGroupNum\n";
    for (size_t i = 0; i < soldiers.size(); ++i) {
      // Costs run 2, 3, 4, 5 and repeat, while groups run from 1 to 8. The fifth soldier, ID 10,
      // gets cost 2 and group 5.
      soldierTable += std::to_string(soldiers[i]) + "\t" + std::to_string(i % 4 + 2) + "\t" +
                      std::to_string(i % 8 + 1) + "\t1\n";
    }
    // Skill 4 and building 7 are the two special cards put in the opponent's deck below. The
    // skill's SolSklID, 504, leads to the soldierSkillLvl row with the same id.
    for (const auto& [table, text] :
         {std::pair<std::string, std::string>{"soldier", soldierTable},
          {"skill", "ID\tUseMana\tSolSklID\n4\t4\t504\n"},
          {"soldierSkillLvl", "id\tlevel\tResultType[]\tResultParam2[]\n504\t1\t1\t500\n"},
          {"sceneBuild", "ID\tUseMana\tAffectType\n7\t5\t2\n"}}) {
      loadStaticTable(host.staticData(), table, text, nullptr);
    }

    BattleSetup setup;
    setup.DungeonID = 1001;
    setup.DungeonType = E_DungeonType_HS;
    // A huge limit, about 1.07 billion, keeps the duel from running out of time while it is
    // measured.
    setup.BattleTime = 1 << 30;
    setup.CDMRSpdScale = 100;
    setup.AIScriptID = {2, 0, 0};
    setup.AIIntelligence = 100;
    setup.SendHeartbead = 2;
    for (size_t side = 0; side < 2; ++side) {
      for (int id : soldiers) setup.CardInfos[side].push_back({id, E_CardType_Soldier, 1});
      setup.IsCardCycle[side] = 1;
      setup.MaxMana[side] = 10;
      setup.InitialMana[side] = 5;
      setup.ManaRecoverSpeed[side] = 1000;
    }
    // Overwrites the sixth and seventh cards, soldiers 13 and 24, so the deck keeps its eight
    // cards. This has to follow the loop that fills it.
    setup.CardInfos[1][5] = {4, E_CardType_Skill, 1};
    setup.CardInfos[1][6] = {7, E_CardType_Build, 1};
    host.battleSetups().setup = setup;
    host.battle().aiSpellTarget = {1150, 3000};
    host.battle().soldierInRect = {14, 30};

    for (int i = 0; i < kObjects; ++i) {
      // For i = 5 this gives side 0, card 13, 385 hp at 45 percent, position (300, 4500), the Home
      // target and a lifeTime of 5. Every third object, 14 of the 40, belongs to side 1.
      objects[static_cast<size_t>(i)] = {i % 3 == 0 ? 1 : 0, soldiers[static_cast<size_t>(i % 8)],
                                         200 + 37 * i, 40 + i, static_cast<float>(60 * i),
                                         static_cast<float>(3800 + 140 * i),
                                         i % 5 == 0 ? E_SpecialObject_Home : 0, i % 7};
    }
    using namespace battle_call;
    if (withAI) {
      globals().define<Update>(kUpdate, [](float dt) { BattleAIData_getModule().update(dt); });
      globals().define<SecondUpdate>(kSecondUpdate, [](int sec) { BattleAIData_getModule().secondUpdate(sec); });
      globals().define<SecondUpdateObjectEvent>(
          kSecondUpdateObjectEvent, [](int u, int side, int special, int kind, int id, int hp,
                                       int hpPercent, float x, float y, int target, int life) {
            BattleAIData_getModule().secondUpdateObjectEvent(u, side, special, kind, id, hp,
                                                             hpPercent, x, y, target, life);
          });
      // Plays by side 1 are reported back to the AI by deck index; those of side 0 are ignored.
      globals().define<ReleaseCardLogic>(
          kReleaseCardLogic, [](int side, int, int deckIndex, int, int, int, float, float) {
            if (side == 1) BattleAIData_getModule().setCardUsed(deckIndex, 0);
          });
    } else {
      // Empty callbacks keep the cost of the call itself in the baseline, so the difference
      // between the two runs is the AI's own work.
      globals().define<Update>(kUpdate, [](float) {});
      globals().define<SecondUpdate>(kSecondUpdate, [](int) {});
      globals().define<SecondUpdateObjectEvent>(
          kSecondUpdateObjectEvent, [](int, int, int, int, int, int, int, float, float, int, int) {});
    }
    host.battle().finishLoad();
    host.battle().startBattle();
    // The AI is initialized once the battle has started, on top of the setup and tables loaded
    // above.
    if (withAI) BattleAIData_getModule().initialize();
  }
  // Members are destroyed after this body, so modules and callbacks are cleared while the host
  // still exists.
  ~ScriptedDuel() {
    ModuleTable::instance().clear();
    globals().clear();
  }

  // The index wraps, so callers can keep counting up: 41 sends object 1 again.
  void event(size_t i) {
    const Object& o = objects[i % kObjects];
    host.battle().objectEvent(o.side, o.target == 0 ? 0 : o.target, E_CardType_Soldier, o.cardId,
                              o.hp, o.hpPercent, o.x, o.y, o.target, o.lifeTime);
  }

  HeadlessHost host;
  std::array<Object, kObjects> objects{};
};

}  // namespace bench_duel
