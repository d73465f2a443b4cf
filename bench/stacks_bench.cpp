// The stack operations at the sizes the formats allow: the repair after a load on damaged
// files, and lifting every unit of one long stack by a list, as a replay does. Both must be
// linear: "s_per_unit" stays flat from 1k to 32,767 units, once the repair's sweep of the
// 62,751 cells (BM_ClearCellHeads) is taken off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "common/module_model.h"
#include "player/map/stacks.h"
#include "player/savegame/stack_repair.h"

namespace brx::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The largest map: the repair also sweeps every cell.
Module blankModule(int units) {
  Module m;
  m.columns = 250;
  m.rows = 250;
  m.unitCount = units;
  m.allocate();
  return m;
}

enum Damage { RandomLinks, SharedTail, Cycle };

// Links and cells as a damaged file may hold them.
std::vector<UnitState> damaged(int n, Damage damage) {
  std::vector<UnitState> units(static_cast<size_t>(n) + 1);
  std::mt19937 random(7);
  for (int k = 1; k <= n; ++k) {
    UnitState& u = units[static_cast<size_t>(k)];
    switch (damage) {
      case RandomLinks:  // over four cells
        u.posCol = u.startCol = static_cast<uint8_t>(1 + random() % 2);
        u.posRow = u.startRow = static_cast<uint8_t>(1 + random() % 2);
        u.next = u.startNext = static_cast<uint16_t>(random() % (n + 1));
        break;
      case SharedTail:  // the first half each run into the second half's one chain
        u.next = u.startNext = static_cast<uint16_t>(k <= n / 2 ? n / 2 + 1 : (k < n ? k + 1 : 0));
        break;
      case Cycle:
        u.next = u.startNext = static_cast<uint16_t>(k < n ? k + 1 : 1);
        break;
    }
  }
  return units;
}

void perUnit(benchmark::State& state, int n) {
  state.counters["s_per_unit"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StackRepair(benchmark::State& state) {
  const int n = static_cast<int>(state.range(1));
  Module m = blankModule(n);
  const std::vector<UnitState> file = damaged(n, static_cast<Damage>(state.range(0)));
  for (auto _ : state) {
    for (int k = 1; k <= n; ++k) static_cast<UnitState&>(m.units[static_cast<size_t>(k)]) = file[static_cast<size_t>(k)];
    const Clock::time_point t = Clock::now();
    benchmark::DoNotOptimize(rebuildStacks(m));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t).count());
  }
  perUnit(state, n);
}

// The floor of the repair on the largest map: one sweep of every cell's stack head, which a
// load makes whatever the number of units.
void BM_ClearCellHeads(benchmark::State& state) {
  Module m = blankModule(1);
  for (auto _ : state) {
    m.hexes.forEach([](HexRecord& c) { c.stackHead = 0; });
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearCellHeads)->Unit(benchmark::kMicrosecond);

// Every unit of one stack taken out by a list in stack order (0) or the reverse (1).
void BM_LiftListedStack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(1));
  Module m = blankModule(n);  // one stack on (1, 1), unit 1 on top
  std::vector<uint16_t> inStack(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) inStack[static_cast<size_t>(k - 1)] = static_cast<uint16_t>(k);
  std::vector<uint16_t> listed = inStack;
  if (state.range(0) == 1) listed.assign(inStack.rbegin(), inStack.rend());
  uint16_t& head = m.cell(1, 1).stackHead;
  for (auto _ : state) {
    head = linkUnits(m, inStack);
    const Clock::time_point t = Clock::now();
    benchmark::DoNotOptimize(extractListed(m, head, listed));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t).count());
    if (head != 0) state.SkipWithError("units left in the stack");
  }
  perUnit(state, n);
}

void sizes(benchmark::internal::Benchmark* b, int kinds) {
  for (int kind = 0; kind < kinds; ++kind)
    for (const int n : {1000, 4000, 16000, 32767}) b->Args({kind, n});
}

BENCHMARK(BM_StackRepair)
    ->ArgNames({"damage", "units"})
    ->Apply([](benchmark::internal::Benchmark* b) { sizes(b, 3); })
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiftListedStack)
    ->ArgNames({"reverse", "units"})
    ->Apply([](benchmark::internal::Benchmark* b) { sizes(b, 2); })
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
