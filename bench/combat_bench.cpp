// Entering and leaving combat mode on the largest game (250 x 250 hexes, 32,767 units, one
// unit a hex row by row and every tenth hex a stack of two): the snapshot and its restore,
// which walk the units and the cells once each. The "ratio" counter is (median enter and
// leave) / (median single pass over the unit table that copies every unit's `next` into
// its `combatLink`), the two timed in turn in every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/max_module.h"
#include "player/combat/combat_snapshot.h"

namespace brx::bench {
namespace {

struct Game {
  Game() {
    buildModel(maxModule(), module);
    module.hexes.forEach([](HexRecord& cell) { cell.stackHead = 0; });
    int n = 1;
    for (int r = 1; r <= module.rows && n <= module.unitCount; ++r)
      for (int c = 1; c <= module.columns && n <= module.unitCount; ++c) {
        UnitRecord& u = module.unit(n);
        u.posCol = static_cast<uint8_t>(c);
        u.posRow = static_cast<uint8_t>(r);
        u.next = 0;
        module.cell(c, r).stackHead = static_cast<uint16_t>(n++);
        if ((c + r) % 10 == 0 && n <= module.unitCount) {
          UnitRecord& below = module.unit(n);
          below.posCol = static_cast<uint8_t>(c);
          below.posRow = static_cast<uint8_t>(r);
          below.next = 0;
          u.next = static_cast<uint16_t>(n++);
        }
      }
  }
  Module module;
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_EnterAndLeaveCombatMode(benchmark::State& state) {
  static Game game;
  Module& m = game.module;
  std::vector<double> rounds, passes;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    takeCombatSnapshot(m);
    restoreCombatSnapshot(m);
    benchmark::ClobberMemory();
    const auto t1 = std::chrono::steady_clock::now();
    for (int n = 1; n <= m.unitCount; ++n) m.unit(n).combatLink = m.unit(n).next;
    benchmark::ClobberMemory();
    const auto t2 = std::chrono::steady_clock::now();
    state.SetIterationTime(seconds(t0, t1));
    rounds.push_back(seconds(t0, t1));
    passes.push_back(seconds(t1, t2));
  }
  if (m.cell(1, 1).stackHead != 1) state.SkipWithError("the restore lost a stack");
  const double round = median(rounds), pass = median(passes);
  state.counters["enter_leave_us"] = round * 1e6;
  state.counters["unit_pass_us"] = pass * 1e6;
  state.counters["ratio"] = pass > 0 ? round / pass : 0;
  state.SetItemsProcessed(state.iterations() * m.unitCount);
}
BENCHMARK(BM_EnterAndLeaveCombatMode)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
