// The card-duel opponent on a scripted battle of 40 objects: its decision cost per frame, per
// battle second and per object event, each beside an empty callback of the same driver (the
// whole battle frame is in bench_battle_frame). Then a co-operative lane-defence battle: the
// partner's frame, and the battle second of the waves and scripted drops.

#include <benchmark/benchmark.h>

#include <string>

#include "host/BattleEngine.h"
#include "host/Globals.h"
#include "ScriptedDuel.h"
#include "host/headless/HeadlessHost.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/DoublePveData.h"
#include "src/UI/BattleManager/InterestAISimple.h"
#include "src/UI/BattleManager/SpecialTimeSendCard.h"

namespace {

using bench_duel::kFrame;
using bench_duel::ScriptedDuel;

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
