// The task model's hot paths: the home screen asks for the main task's card-level progress
// every frame (a walk of the whole catalogue), and a battle's end counts its logs once per
// daily task.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/StaticTableText.h"
#include "src/Logic/TaskManager.h"
#include "src/Runtime/ModuleTable.h"

namespace {

// A fresh client with `cards` soldiers, a third owned, and the tasks of `taskTable`.
struct Client {
  // The host member is built before this body runs, so the clearing drops what an earlier
  // benchmark left in the shared tables while the new host is already in place.
  Client(int cards, const std::string& taskTable) {
    ModuleTable::instance().clear();
    globals().clear();
    std::string soldiers = "id\tisCard\tmodelId\tUseMana\n";
    for (int id = 1; id <= cards; ++id) {
      // One tab-separated row in the header's column order; card 10 gets model 0 and mana 2.
      soldiers += std::to_string(id) + "\t1\t" + std::to_string(id % 10) + "\t" + std::to_string(id % 9 + 1) + "\n";
      // Every third card is owned, 33 of 100, with levels from 1 to 5.
      if (id % 3 == 0) host.cards().add({E_CardType_Soldier, id, id % 5 + 1, 1});
    }
    loadStaticTable(host.staticData(), "soldier", soldiers);
    loadStaticTable(host.staticData(), "task", taskTable);
  }
  // The body runs before the members are destroyed, so modules and globals are cleared while the
  // host still exists.
  ~Client() {
    ModuleTable::instance().clear();
    globals().clear();
  }
  HeadlessHost host;
};

// The braces name the six comma-separated values of a condition, in the order in which the rows
// below give them.
const std::string kTaskHeader = "id\ttaskType\tcondition{conditionId,targetId,targetType,srcType,srcId,value}\n";

void BM_MainTaskCardLevels(benchmark::State& state) {
  Client client(static_cast<int>(state.range(0)),
                kTaskHeader + "1\t1\t" + std::to_string(E_TaskCondition_CardLvlUp) + ",0,0,0,0,50\n");
  TaskManager& tasks = TaskManager_getModule();
  // The id matches the single row of the table and the id asked for in the loop.
  tasks.initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
  for (auto _ : state) benchmark::DoNotOptimize(tasks.getTaskValueAndNeed(1));
  // Counted per card in the catalogue, so the runs with 100 and 400 cards can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MainTaskCardLevels)->Arg(100)->Arg(400);

void BM_BattleProgress(benchmark::State& state) {
  std::string table = kTaskHeader;
  for (int id = 1; id <= 5; ++id) {
    // Odd ids count kills and even ids count uses, which makes three kill tasks and two use tasks.
    table += std::to_string(id) + "\t2\t" + std::to_string(id % 2 ? E_TaskCondition_KillCard : E_TaskCondition_UseCard) +
             "," + std::to_string(id) + ",1,2,3,100\n";
  }
  Client client(100, table);
  // Ids stay within 1 to 100, the cards of this client. Each step logs one kill and one use, so
  // 400 steps leave 800 entries.
  for (int i = 0; i < state.range(0); ++i) {
    client.host.battle().addKill({E_CardType_Soldier, i % 100 + 1, E_CardType_Soldier, (i * 7) % 100 + 1});
    client.host.battle().addUse({E_CardType_Soldier, i % 100 + 1});
  }
  TaskManager& tasks = TaskManager_getModule();
  std::vector<TaskProgress> daily;
  for (int id = 1; id <= 5; ++id) daily.push_back({.BaseID = uint16_t(id), .Flag = 0, .Value = 0});
  for (auto _ : state) {
    // Sets the five tasks back to value 0, so each pass starts from the same progress.
    tasks.initDailyTaskDB(daily);
    tasks.noticeBattleStart();
    tasks.battleTaskData();
    // Empties the host's record of sent messages, which could otherwise grow from pass to pass.
    client.host.net().clearSent();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BattleProgress)->Arg(50)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
