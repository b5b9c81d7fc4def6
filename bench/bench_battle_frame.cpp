// One frame of a running battle on the headless engine: the per-frame and per-second callbacks
// into the client.

#include <benchmark/benchmark.h>

#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"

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

}  // namespace

BENCHMARK_MAIN();
