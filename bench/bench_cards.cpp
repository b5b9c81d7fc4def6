// The card catalogue over a large static table: sorting it, and a screen walking it through a
// cost filter entry by entry (each entry's search starts from the front of the catalogue).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/CardManager/CardManager.h"

namespace {

// A fresh client on a host with `cards` soldiers of every cost, a third of them owned.
struct Catalogue {
  explicit Catalogue(int cards) {
    ModuleTable::instance().clear();
    globals().clear();
    auto& soldiers = host.staticData().tables["soldier"];
    for (int id = 1; id <= cards; ++id) {
      auto record = std::make_shared<FieldRecord>(FieldRecord{
          {"id", std::to_string(id)}, {"isCard", "1"}, {"Quality", std::to_string(id % 4 + 1)},
          {"UseMana", std::to_string(id % 9 + 1)}, {"sortID", std::to_string(cards - id)}});
      soldiers.push_back(record);
      if (id % 3 == 0) host.cards().add({E_CardType_Soldier, id, 1, 1});
    }
  }
  ~Catalogue() {
    ModuleTable::instance().clear();
    globals().clear();
  }
  HeadlessHost host;
};

void BM_SortCatalogue(benchmark::State& state) {
  Catalogue catalogue(static_cast<int>(state.range(0)));
  CardManager& cards = CardManager_getModule();
  for (auto _ : state) {
    cards.sortAllCards();
    benchmark::DoNotOptimize(cards.getAllCardTable().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortCatalogue)->Arg(100)->Arg(400);

void BM_WalkCostFilter(benchmark::State& state) {
  Catalogue catalogue(static_cast<int>(state.range(0)));
  CardManager& cards = CardManager_getModule();
  for (auto _ : state) {
    for (int i = 1; cards.getCardIdByIndex(i, eCardQuality_Cost3).id != 0; ++i) {
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_WalkCostFilter)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
