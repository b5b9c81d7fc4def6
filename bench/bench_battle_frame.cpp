// One frame of a running battle on the headless engine: the per-frame and per-second callbacks
// into the client; then the host's whole frame during a duel of 40 objects (hand, mana and areas
// of both camps, then the AI): timers, the battle, the shown panels' updates, layout timelines,
// node actions and the dropping of detached widgets, and the heap allocations such a frame makes.

#include <benchmark/benchmark.h>


#include "ScriptedDuel.h"
#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattlePanelTest.h"
#include "support/AllocationCount.h"

namespace {

struct RunningBattle {
  RunningBattle() {
    globals().clear();
    globals().define<void(float)>("BattleCall_Update", [this](float dt) { elapsed += dt; });
    globals().define<void(int)>("BattleCall_SecondUpdate", [this](int sec) { seconds = sec; });
    BattleSetup setup;
    setup.DungeonType = E_DungeonType_HS;
    setup.BattleTime = 1 << 30;
    setup.CardInfos[0] = {{11, E_CardType_Soldier, 1}};
    host.battleSetups().setup = setup;
    host.battle().finishLoad();
    host.battle().startBattle();
  }
  ~RunningBattle() { globals().clear(); }

  HeadlessHost host;
  float elapsed = 0;
  int seconds = 0;
};

void BM_BattleFrame(benchmark::State& state) {
  RunningBattle battle;
  for (auto _ : state) battle.host.battle().tick(1.0f / 60);
  benchmark::DoNotOptimize(battle.elapsed);
}
BENCHMARK(BM_BattleFrame);

// The row "battle frame with 40 objects and the AI" is ai:1. Besides all the frames' allocations,
// those of the frames in which no card was played: a play builds its fall-down model and effects.
void BM_BattleFrameWith40Objects(benchmark::State& state) {
  using bench_duel::kFrame;
  const bool withAI = state.range(0) != 0;
  bench_duel::ScriptedDuel duel(withAI);
  // As the hand-over at the towers' end: the HUD shown, then the battle's state.
  BattlePanelTest_getModule().show(true);
  BattleLogicTest_getModule().initialize();
  globals().define<battle_call::Update>(battle_call::kUpdate, [withAI](float dt) {
    BattleLogicTest_Update(dt);
    if (withAI) BattleAIData_getModule().update(dt);
  });
  // Past the opening deal and the first fill of the mana bar, onto the steady frame.
  for (int i = 0; i < 600; ++i) duel.host.frame(kFrame);
  size_t i = 0;
  long made = 0, madeWithoutPlay = 0, framesWithoutPlay = 0;
  for (auto _ : state) {
    const size_t plays = duel.host.battle().plays().size();
    const long before = allocationCount();
    duel.host.frame(kFrame);
    if (++i % 60 == 0) duel.event(i / 60);
    const long frame = allocationCount() - before;
    made += frame;
    if (duel.host.battle().plays().size() == plays) madeWithoutPlay += frame, ++framesWithoutPlay;
  }
  const auto per = [](long count, long frames) {
    return frames == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(frames);
  };
  state.counters["allocs/frame"] = per(made, static_cast<long>(state.iterations()));
  state.counters["allocs/frame without a play"] = per(madeWithoutPlay, framesWithoutPlay);
}
BENCHMARK(BM_BattleFrameWith40Objects)->ArgName("ai")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
