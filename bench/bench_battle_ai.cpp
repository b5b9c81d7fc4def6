// The card-duel opponent on a scripted battle of 40 objects: its decision cost per frame, per
// battle second and per object event, and the whole battle frame (hand, mana and AI), each
// beside an empty callback of the same driver. Then a co-operative lane-defence battle: the
// partner's frame, and the battle second of the waves and scripted drops.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "host/BattleEngine.h"
#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/StaticTableText.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/DoublePveData.h"
#include "src/UI/BattleManager/InterestAISimple.h"
#include "src/UI/BattleManager/SpecialTimeSendCard.h"

namespace {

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
    const std::array<int, 8> soldiers{1, 2, 3, 5, 10, 13, 24, 35};
    std::string soldierTable = "id\tUseMana\tCardGroupType\tGroupNum\n";
    for (size_t i = 0; i < soldiers.size(); ++i) {
      soldierTable += std::to_string(soldiers[i]) + "\t" + std::to_string(i % 4 + 2) + "\t" +
                      std::to_string(i % 8 + 1) + "\t1\n";
    }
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
    setup.CardInfos[1][5] = {4, E_CardType_Skill, 1};
    setup.CardInfos[1][6] = {7, E_CardType_Build, 1};
    host.battleSetups().setup = setup;
    host.battle().aiSpellTarget = {1150, 3000};
    host.battle().soldierInRect = {14, 30};

    for (int i = 0; i < kObjects; ++i) {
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
      globals().define<ReleaseCardLogic>(
          kReleaseCardLogic, [](int side, int, int deckIndex, int, int, int, float, float) {
            if (side == 1) BattleAIData_getModule().setCardUsed(deckIndex, 0);
          });
    } else {
      globals().define<Update>(kUpdate, [](float) {});
      globals().define<SecondUpdate>(kSecondUpdate, [](int) {});
      globals().define<SecondUpdateObjectEvent>(
          kSecondUpdateObjectEvent, [](int, int, int, int, int, int, int, float, float, int, int) {});
    }
    host.battle().finishLoad();
    host.battle().startBattle();
    if (withAI) BattleAIData_getModule().initialize();
  }
  ~ScriptedDuel() {
    ModuleTable::instance().clear();
    globals().clear();
  }

  void event(size_t i) {
    const Object& o = objects[i % kObjects];
    host.battle().objectEvent(o.side, o.target == 0 ? 0 : o.target, E_CardType_Soldier, o.cardId,
                              o.hp, o.hpPercent, o.x, o.y, o.target, o.lifeTime);
  }

  HeadlessHost host;
  std::array<Object, kObjects> objects{};
};

// The engine's frame of a running duel (its callbacks included).
void BM_DuelFrame(benchmark::State& state) {
  ScriptedDuel duel(state.range(0) != 0);
  for (auto _ : state) duel.host.battle().tick(kFrame);
}
BENCHMARK(BM_DuelFrame)->ArgName("ai")->Arg(0)->Arg(1);

// One battle second, as the engine calls it.
void BM_DuelSecond(benchmark::State& state) {
  ScriptedDuel duel(state.range(0) != 0);
  int sec = 0;
  for (auto _ : state) {
    globals().call<battle_call::SecondUpdate>(battle_call::kSecondUpdate, ++sec);
  }
}
BENCHMARK(BM_DuelSecond)->ArgName("ai")->Arg(0)->Arg(1);

// One object event, walking the 40 objects in turn.
void BM_DuelObjectEvent(benchmark::State& state) {
  ScriptedDuel duel(state.range(0) != 0);
  size_t i = 0;
  for (auto _ : state) duel.event(i++);
}
BENCHMARK(BM_DuelObjectEvent)->ArgName("ai")->Arg(0)->Arg(1);

// The whole battle frame of the client: the hand, mana and areas of both camps, then the AI.
void BM_WholeBattleFrame(benchmark::State& state) {
  ScriptedDuel duel(state.range(0) != 0);
  const bool withAI = state.range(0) != 0;
  BattleLogicTest_getModule().initialize();
  globals().define<battle_call::Update>(battle_call::kUpdate, [withAI](float dt) {
    BattleLogicTest_Update(dt);
    if (withAI) BattleAIData_getModule().update(dt);
  });
  size_t i = 0;
  for (auto _ : state) {
    duel.host.battle().tick(kFrame);
    if (++i % 60 == 0) duel.event(i / 60);
  }
}
BENCHMARK(BM_WholeBattleFrame)->ArgName("ai")->Arg(0)->Arg(1);

// A co-operative lane-defence battle played by this client: a nine-card enemy deck in three
// lanes with a wave in every lane every second of a ten-second cycle, eight scripted drops, and
// the partner's eight cards.
struct ScriptedLaneDefence {
  explicit ScriptedLaneDefence(bool withAI) {
    ModuleTable::instance().clear();
    globals().clear();
    std::string soldierTable = "id\tUseMana\tGroupNum\n";
    for (int id = 1; id <= 9; ++id) soldierTable += std::to_string(id) + "\t2\t1\n";
    loadStaticTable(host.staticData(), "soldier", soldierTable, nullptr);

    BattleSetup setup;
    setup.DungeonID = 2001;
    setup.DungeonType = E_DungeonType_TD;
    setup.OnlineDungeon = 1;
    setup.BattleTime = 1 << 30;
    setup.CDMRSpdScale = 100;
    setup.SendHeartbead = 1;
    for (int id = 1; id <= 9; ++id) setup.CardInfos[1].push_back({id, E_CardType_Soldier, 1});
    for (int id = 1; id <= 8; ++id) setup.CardInfos[2].push_back({id, E_CardType_Soldier, 1});
    for (size_t side : {size_t{0}, size_t{2}}) {
      setup.MaxMana[side] = 10;
      setup.InitialMana[side] = 5;
      setup.ManaRecoverSpeed[side] = 1000;
    }
    for (int i = 0; i < MAX_SENDTROOPS_TIME_NUM; ++i) {
      setup.EnemyCenterTime[static_cast<size_t>(i)] = i + 1;
      setup.EnemyEdge1Time[static_cast<size_t>(i)] = i + 1;
      setup.EnemyEdge2Time[static_cast<size_t>(i)] = i + 1;
    }
    setup.EnemyCenterGridX = 40, setup.EnemyCenterGridY = 25;
    setup.EnemyEdge1GridX = 25, setup.EnemyEdge1GridY = 28;
    setup.EnemyEdge2GridX = 55, setup.EnemyEdge2GridY = 28;
    for (int i = 0; i < MAX_DUNGEON_SPECAILTIME_CARDNUM; ++i) {
      setup.SpecialTimeCardInfos[static_cast<size_t>(i)] = {1 + i % 2, E_CardType_Soldier, i + 1,
                                                            1, i + 1, 30 + i, 20};
    }
    host.battleSetups().setup = setup;
    host.battle().enemySendCardParam = 7;
    host.battle().setIsAI(true);

    using namespace battle_call;
    if (withAI) {
      globals().define<Update>(kUpdate, [](float dt) { DoublePveData_getModule().update(dt); });
    } else {
      globals().define<Update>(kUpdate, [](float) {});
    }
    globals().define<SecondUpdate>(kSecondUpdate, [](int) {});
    host.battle().finishLoad();
    host.battle().startBattle();
    if (withAI) DoublePveData_getModule().initialize();
    InterestAISimple_getModule().initialize();
  }
  ~ScriptedLaneDefence() {
    ModuleTable::instance().clear();
    globals().clear();
  }
  // A fresh battle, so that the engine's records of plays stay small.
  void restart() {
    host.battle().endBattle(E_BattleResult_Draw);
    host.battle().finishLoad();
    host.battle().startBattle();
    InterestAISimple_getModule().initialize();
  }

  HeadlessHost host;
};

// The engine's frame of a running lane-defence battle, with and without the partner.
void BM_LaneDefenceFrame(benchmark::State& state) {
  ScriptedLaneDefence battle(state.range(0) != 0);
  for (auto _ : state) battle.host.battle().tick(kFrame);
}
BENCHMARK(BM_LaneDefenceFrame)->ArgName("ai")->Arg(0)->Arg(1);

// One battle second of the senders: three waves and a scripted drop, in a battle started anew
// (untimed) every ten seconds.
void BM_LaneDefenceSecond(benchmark::State& state) {
  ScriptedLaneDefence battle(false);
  int sec = 0;
  for (auto _ : state) {
    if (sec == MAX_SENDTROOPS_TIME_NUM) {
      state.PauseTiming();
      sec = 0;
      battle.restart();
      state.ResumeTiming();
    }
    ++sec;
    SpecialTimeSendCard_getModule().secondUpdate(sec);
    InterestAISimple_getModule().secondUpdate(sec);
  }
}
BENCHMARK(BM_LaneDefenceSecond);

}  // namespace

BENCHMARK_MAIN();
