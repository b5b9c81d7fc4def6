// One idle frame of the client on the first screen it shows after start, served the program's
// own server files (no game server answers), and the heap allocations such a frame makes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "host/headless/HeadlessHost.h"
#include "host/Globals.h"
#include "src/BuildSettings.h"
#include "src/Runtime/ModuleTable.h"
#include "src/main.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replaced global operators below pair malloc with free themselves; GCC, seeing them inlined
// into callers, takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_IdleFrame(benchmark::State& state) {
  // Each run starts the client afresh, as a new process would.
  ModuleTable::instance().clear();
  globals().clear();
  HeadlessHost::Options options;
  options.dataDir = CLIENT_DATA_DIR;
  HeadlessHost host(options);
  host.http().serveFolder(CLIENT_WINDOWS_ENDPOINT, std::string(CLIENT_DATA_DIR) + "/server");
  runStartFile();
  constexpr float kFrame = 1.0f / 60;
  for (int i = 0; i < 600; ++i) host.frame(kFrame);  // past the start-up, onto the idle screen
  const long before = allocations.load();
  for (auto _ : state) host.frame(kFrame);
  const long made = allocations.load() - before;
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  int shown = 0;
  for (const auto& panel : host.panels().all()) shown += panel->isVisible() ? 1 : 0;
  state.counters["shown panels"] = shown;
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
