// Entering and leaving combat mode on the largest game (250 x 250 hexes, 32,767 units, one
// unit a hex row by row and every tenth hex a stack of two): the snapshot and its restore,
// which walk the units and the cells, against saving and restoring the same links and
// heads by hand, timed in turn (compare.h).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/compare.h"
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

// The least a snapshot and its restore must do: every unit's link and every cell's head
// saved and put back, two passes over the units and two over the cells.
void BM_EnterAndLeaveCombatMode(benchmark::State& state) {
  static Game game;
  Module& m = game.module;
  std::vector<uint16_t> heads;
  m.hexes.forEach([&](HexRecord& cell) { heads.push_back(cell.stackHead); });
  compare(
      state,
      [&] {
        takeCombatSnapshot(m);
        restoreCombatSnapshot(m);
      },
      [&] {
        for (int n = 1; n <= m.unitCount; ++n) m.unit(n).combatLink = m.unit(n).next;
        size_t i = 0;
        m.hexes.forEach([&](HexRecord& cell) { heads[i++] = cell.stackHead; });
        benchmark::ClobberMemory();
        for (int n = 1; n <= m.unitCount; ++n) m.unit(n).next = m.unit(n).combatLink;
        i = 0;
        m.hexes.forEach([&](HexRecord& cell) { cell.stackHead = heads[i++]; });
      });
  if (m.cell(1, 1).stackHead != 1) state.SkipWithError("the restore lost a stack");
  state.counters["cells"] = static_cast<double>(heads.size());
  state.SetItemsProcessed(state.iterations() * m.unitCount);
}
BENCHMARK(BM_EnterAndLeaveCombatMode)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
