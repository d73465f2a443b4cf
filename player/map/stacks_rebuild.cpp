#include "player/map/stacks_rebuild.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "player/map/stacks.h"

namespace brx {

namespace {

// Cells in the hex table's storage order (map rows, then the holding row), then the attack
// box.
struct Table {
  int columns;
  int rows;
  CombatBoxes boxes;

  bool degenerate() const { return columns < 1 || rows < 1; }
  size_t attackBox() const {
    return static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0) + 1);
  }
  bool isBox(int col, int row) const { return row == rows + 1 && col <= 1; }
  // The cell a unit stands on as its position reads, or -1 when that is no cell it may stand
  // on.
  long cellOf(int col, int row) const {
    if (boxes == CombatBoxes::Emptied && isBox(col, row) && !degenerate()) return -1;
    if (col == 0 && row == rows + 1) return static_cast<long>(attackBox());
    if (degenerate() || col < 1 || col > columns || row < 1 || row > rows + 1) return -1;
    return static_cast<long>((row - 1) * columns + col - 1);
  }
};

// The validating pass over `units` (records or a load's compact copy of their state): on
// success `heads` holds each cell's top unit, indexed as in Table.
// With `fromCombatLinks` (records only) each unit's next is first set back to its
// combatLink on the same pass; a failed check leaves the rest to the caller.
template <bool fromCombatLinks = false, typename Units>
bool soundStacks(Units& units, int n, const Table& t, std::vector<uint16_t>& heads) {
  std::vector<uint8_t> linked(static_cast<size_t>(std::max(n, 0)) + 1, 0);
  LinkDirections seen;
  int links = 0;
  for (int k = 1; k <= n; ++k) {
    auto& u = units[static_cast<size_t>(k)];
    if constexpr (fromCombatLinks) u.next = u.combatLink;
    if (t.cellOf(u.posCol, u.posRow) < 0) return false;
    const int nx = u.next;
    if (nx == 0) continue;
    if (nx > n || linked[static_cast<size_t>(nx)]) return false;
    linked[static_cast<size_t>(nx)] = 1;
    ++links;
    seen.see(k, nx);
    const auto& below = units[static_cast<size_t>(nx)];
    if (below.posCol != u.posCol || below.posRow != u.posRow) return false;
  }
  // Every unit linked to: nothing heads a stack, so the links close loops.
  if (links == n && n > 0) return false;
  heads.assign(t.attackBox() + 1, 0);
  for (int k = 1; k <= n; ++k) {
    if (linked[static_cast<size_t>(k)]) continue;
    const auto& u = units[static_cast<size_t>(k)];
    uint16_t& head = heads[static_cast<size_t>(t.cellOf(u.posCol, u.posRow))];
    if (head) return false;
    head = static_cast<uint16_t>(k);
  }
  return !hasLoop(n, seen, [&units](int k) { return static_cast<int>(units[static_cast<size_t>(k)].next); });
}

// The one sweep of the cells: every stack head, and the map terrain a load brings.
void writeCells(Module& m, const Table& t, const std::vector<uint16_t>& heads, std::span<const uint8_t> terrain) {
  const std::span<HexRecord> cells = m.hexes.records();
  const size_t attackBox = t.attackBox();
  const size_t mapCells = static_cast<size_t>(m.hexes.columns()) * static_cast<size_t>(m.hexes.rows());
  const size_t withTerrain = std::min({terrain.size(), mapCells, cells.size()});
  for (size_t x = 0; x < withTerrain; ++x) {
    cells[x].terrain = terrain[x];
    cells[x].stackHead = x < attackBox ? heads[x] : 0;
  }
  for (size_t x = withTerrain; x < cells.size(); ++x) cells[x].stackHead = x < attackBox ? heads[x] : 0;
  m.hexes.attackBox().stackHead = heads[attackBox];
}

// A cycle loses the link into its lowest-numbered unit: the unit that finds itself on the
// cycle first when the units are taken in order. next(k) is k's link, cut(k) sets it to 0.
template <typename Next, typename Cut>
void breakCycles(int n, Next&& next, Cut&& cut) {
  std::vector<uint8_t> state(static_cast<size_t>(n) + 1, 0);  // 0 new, 1 on the present path, 2 done
  std::vector<uint16_t> path;
  for (int s = 1; s <= n; ++s) {
    int u = s;
    for (path.clear(); u && !state[u]; u = next(u)) {
      state[u] = 1;
      path.push_back(static_cast<uint16_t>(u));
    }
    const bool cycle = u && state[u] == 1;
    for (const uint16_t v : path) state[v] = 2;
    if (!cycle) continue;
    int lowest = u, before = 0;
    for (int p = u;;) {
      const int q = next(p);
      if (q <= lowest) {
        lowest = q;
        before = p;
      }
      if (q == u) break;
      p = q;
    }
    cut(before);
  }
}

class Repair {
 public:
  Repair(Module& module, const Table& table) : m_(module), n_(module.unitCount), t_(table), attackBox_(table.attackBox()) {}

  StackRebuild run(std::span<const uint8_t> terrain) {
    const bool moved = readUnits();
    breakCycles(n_, [this](int k) { return next_[static_cast<size_t>(k)]; }, [this](int k) { cutNext(k); });
    placeHeads();
    const bool crossed = cutLinksIntoOtherCells();
    const bool attached = attachUnreached();
    writeCells(m_, t_, head_, terrain);
    return {true, moved || crossed || attached};
  }

 private:
  UnitRecord& unit(int k) { return m_.units[static_cast<size_t>(k)]; }

  // Until the stacks are linked up again, the walks follow a compact copy of the links
  // (next_) rather than the large records; a cut goes to both.
  void cutNext(int k) {
    next_[static_cast<size_t>(k)] = 0;
    unit(k).next = 0;
  }

  // One pass over the units: each unit's cell, links past the table cut (they end their
  // list), and what links into each unit. A position off the table goes to the table cell
  // nearest to it: the column at most the last, a row past the holding row to the last map
  // row, a column or row 0 (but the attack box's) to 1; a unit in an emptied combat box to
  // the first map cell. Returns whether a unit had to move.
  bool readUnits() {
    const size_t n = static_cast<size_t>(n_);
    const int c = t_.columns, r = t_.rows;
    cell_.assign(n + 1, 0);
    next_.assign(n + 1, 0);
    linked_.assign(n + 1, 0);
    bool moved = false;
    for (int k = 1; k <= n_; ++k) {
      UnitRecord& u = unit(k);
      int col = std::min<int>(u.posCol, c);
      int row = u.posRow > r + 1 ? r : u.posRow;
      if (t_.degenerate() || (col == 0 && row == r + 1 && t_.boxes == CombatBoxes::Kept)) {
        col = 0;
        row = r + 1;
        cell_[static_cast<size_t>(k)] = static_cast<uint32_t>(attackBox_);
      } else {
        col = std::max(col, 1);
        row = std::max(row, 1);
        if (t_.boxes == CombatBoxes::Emptied && t_.isBox(col, row)) col = row = 1;
        cell_[static_cast<size_t>(k)] = static_cast<uint32_t>((row - 1) * c + col - 1);
      }
      if (col != u.posCol || row != u.posRow) {
        moved = true;
        u.posCol = static_cast<uint8_t>(col);
        u.posRow = static_cast<uint8_t>(row);
      }
      if (u.next > n_) u.next = 0;
      next_[static_cast<size_t>(k)] = u.next;
      linked_[u.next] = 1;
    }
    linked_[0] = 0;
    return moved;
  }

  // The units nothing linked to head their cells, the first of each cell in unit order;
  // the attack box's head is left to attachUnreached.
  void placeHeads() {
    head_.assign(attackBox_ + 1, 0);
    for (int k = 1; k <= n_; ++k) {
      const size_t x = cell_[static_cast<size_t>(k)];
      if (!linked_[static_cast<size_t>(k)] && x != attackBox_ && head_[x] == 0) head_[x] = static_cast<uint16_t>(k);
    }
  }

  // Links into another cell are cut before any chain is walked, so that every walk stays on
  // its cell. From each unit nothing links to (but a second head on a cell), in unit order,
  // the chain is cut where it leaves its cell or meets a unit walked before: that is all
  // there is to mend. Any other link into another cell shows damage; returns whether there
  // was one. The walks from the cells' heads reach their stacks' units.
  bool cutLinksIntoOtherCells() {
    std::vector<uint8_t> walked(static_cast<size_t>(n_) + 1, 0);
    reached_.assign(static_cast<size_t>(n_) + 1, 0);
    last_.assign(head_.size(), 0);
    for (int k = 1; k <= n_; ++k) {
      const size_t x = cell_[static_cast<size_t>(k)];
      const bool heads = head_[x] == k;
      if (linked_[static_cast<size_t>(k)] || (x != attackBox_ && !heads)) continue;
      int u = k;
      for (walked[static_cast<size_t>(k)] = 1; next_[static_cast<size_t>(u)];) {
        const int v = next_[static_cast<size_t>(u)];
        if (walked[static_cast<size_t>(v)] || cell_[static_cast<size_t>(v)] != x) {
          cutNext(u);
          break;
        }
        walked[static_cast<size_t>(v)] = 1;
        if (heads) reached_[static_cast<size_t>(u)] = 1;
        u = v;
      }
      if (!heads) continue;
      reached_[static_cast<size_t>(u)] = 1;
      last_[x] = static_cast<uint16_t>(u);
    }
    bool cut = false;
    for (int k = 1; k <= n_; ++k) {
      if (walked[static_cast<size_t>(k)]) continue;  // its link stays on its cell or is cut
      const int nx = next_[static_cast<size_t>(k)];
      if (nx != 0 && cell_[static_cast<size_t>(nx)] != cell_[static_cast<size_t>(k)]) {
        cutNext(k);
        cut = true;
      }
    }
    return cut;
  }

  // Every unit must be reached from its cell's head; what a chain misses goes below it, in
  // unit order, and a cell without a head gets the first unit standing on it.
  bool attachUnreached() {
    bool repaired = false;
    for (int k = 1; k <= n_; ++k) {
      if (reached_[static_cast<size_t>(k)]) continue;
      const size_t x = cell_[static_cast<size_t>(k)];
      if (head_[x] == 0) {
        head_[x] = static_cast<uint16_t>(k);
        endOfList(m_, head_[x], [&](int u) {
          reached_[static_cast<size_t>(u)] = 1;
          last_[x] = static_cast<uint16_t>(u);
        });
        continue;
      }
      repaired = true;
      reached_[static_cast<size_t>(k)] = 1;
      ListEnd{&unit(last_[x]).next}.append(m_, k);
      last_[x] = static_cast<uint16_t>(k);
    }
    return repaired;
  }

  Module& m_;
  int n_;
  Table t_;
  size_t attackBox_;
  std::vector<uint32_t> cell_;    // each unit's cell, as in Table
  std::vector<uint16_t> next_;    // each unit's next, until attachUnreached
  std::vector<uint8_t> linked_;   // whether some unit's next is the unit
  std::vector<uint16_t> head_;
  std::vector<uint8_t> reached_;  // in the list of its cell's head
  std::vector<uint16_t> last_;    // each cell's last unit
};

Table tableOf(const Module& m, CombatBoxes boxes) { return {m.hexes.columns(), m.hexes.rows(), boxes}; }

bool unitsPresent(const Module& m) {
  return m.unitCount > 0 && m.units.size() >= static_cast<size_t>(m.unitCount) + 1;
}

}  // namespace

namespace {

template <bool fromCombatLinks = false, typename Units>
StackRebuild rebuildFrom(Module& module, Units& units, std::span<const uint8_t> mapTerrain, CombatBoxes boxes) {
  const Table t = tableOf(module, boxes);
  std::vector<uint16_t> heads;
  if (!unitsPresent(module)) {
    heads.assign(t.attackBox() + 1, 0);
  } else if (!soundStacks<fromCombatLinks>(units, module.unitCount, t, heads)) {
    if constexpr (fromCombatLinks)
      for (int k = 1; k <= module.unitCount; ++k) module.unit(k).next = module.unit(k).combatLink;
    return Repair(module, t).run(mapTerrain);
  }
  writeCells(module, t, heads, mapTerrain);
  return {};
}

}  // namespace

StackRebuild rebuildCellStacks(Module& module, CombatBoxes boxes) { return rebuildFrom(module, module.units, {}, boxes); }

StackRebuild rebuildCellStacksFromCombatLinks(Module& module) {
  return rebuildFrom<true>(module, module.units, {}, CombatBoxes::Emptied);
}

StackRebuild rebuildCellStacks(Module& module, std::span<const UnitState> state, std::span<const uint8_t> mapTerrain,
                               CombatBoxes boxes) {
  if (state.size() > static_cast<size_t>(std::max(module.unitCount, 0))) return rebuildFrom(module, state, mapTerrain, boxes);
  return rebuildFrom(module, module.units, mapTerrain, boxes);
}

bool cellStacksSound(const Module& module, CombatBoxes boxes) {
  std::vector<uint16_t> heads;
  return !unitsPresent(module) || soundStacks(module.units, module.unitCount, tableOf(module, boxes), heads);
}


bool cellStacksSound(const Module& module, std::span<const UnitState> state, CombatBoxes boxes) {
  std::vector<uint16_t> heads;
  return !unitsPresent(module) || state.size() <= static_cast<size_t>(module.unitCount) ||
         soundStacks(state, module.unitCount, tableOf(module, boxes), heads);
}

}  // namespace brx
