#include "player/savegame/stack_repair.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "player/map/stacks.h"

namespace brx {

namespace {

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

class Rebuild {
 public:
  explicit Rebuild(Module& module)
      : m_(module), n_(module.unitCount), c_(module.columns), r_(module.rows), attackBox_(tableCells()) {}

  bool run(std::span<const UnitState> incoming, std::span<const uint8_t> terrain) {
    const bool moved = readUnits(incoming);
    breakCycles(n_, [this](int k) { return next_[static_cast<size_t>(k)]; }, [this](int k) { cutNext(k); });
    placeHeads();
    const bool crossed = cutLinksIntoOtherCells();
    const bool attached = attachUnreached();
    repairStartStacks();
    writeCells(terrain);
    return moved || crossed || attached;
  }

 private:
  UnitRecord& unit(int k) { return m_.units[static_cast<size_t>(k)]; }

  // Until the stacks are linked up again, the walks follow a compact copy of the links
  // (next_) rather than the large records; a cut goes to both.
  void cutNext(int k) {
    next_[static_cast<size_t>(k)] = 0;
    unit(k).next = 0;
  }

  // Cells in the hex table's storage order (map rows, then the holding row), then the
  // attack box.
  size_t tableCells() const { return static_cast<size_t>(std::max(c_, 0)) * static_cast<size_t>(std::max(r_, 0) + 1); }

  // One pass over the units: the incoming state taken over, each unit's cell, links past
  // the table cut (they end their list), and what links into each unit. A position off the table goes to the table cell
  // nearest to it: the column at most the last, a row past the holding row to the last map
  // row, a column or row 0 (but the attack box's) to 1. Returns whether a unit had to move.
  bool readUnits(std::span<const UnitState> incoming) {
    const size_t n = static_cast<size_t>(n_);
    const size_t taken = std::min(incoming.size(), n + 1);
    cell_.assign(n + 1, 0);
    next_.assign(n + 1, 0);
    linked_.assign(n + 1, 0);
    startLinkedFrom_.assign(n + 1, 0);
    bool moved = false;
    for (int k = 1; k <= n_; ++k) {
      UnitRecord& u = unit(k);
      if (static_cast<size_t>(k) < taken) static_cast<UnitState&>(u) = incoming[static_cast<size_t>(k)];
      int col = std::min<int>(u.posCol, c_);
      int row = u.posRow > r_ + 1 ? r_ : u.posRow;
      if (c_ < 1 || r_ < 1 || (col == 0 && row == r_ + 1)) {
        col = 0;
        row = r_ + 1;
        cell_[static_cast<size_t>(k)] = static_cast<uint32_t>(attackBox_);
      } else {
        col = std::max(col, 1);
        row = std::max(row, 1);
        cell_[static_cast<size_t>(k)] = static_cast<uint32_t>((row - 1) * c_ + col - 1);
      }
      if (col != u.posCol || row != u.posRow) {
        moved = true;
        u.posCol = static_cast<uint8_t>(col);
        u.posRow = static_cast<uint8_t>(row);
      }
      if (u.next > n_) u.next = 0;
      if (u.startNext > n_) u.startNext = 0;
      next_[static_cast<size_t>(k)] = u.next;
      linked_[u.next] = 1;
      ++startLinkedFrom_[u.startNext];
    }
    linked_[0] = 0;
    return moved;
  }

  // Links into another cell are cut before any chain is walked, so that every walk stays on
  // its cell. From each unit nothing links to (but a second head on a cell), in unit order,
  // the chain is cut where it leaves its cell or meets a unit walked before: that is all
  // there is to mend. Any other link into another cell shows a damaged file; returns
  // whether there was one. The walks from the cells' heads reach their stacks' units.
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

  // The units nothing linked to head their cells, the first of each cell in unit order;
  // the attack box's head is left to attachUnreached.
  void placeHeads() {
    head_.assign(attackBox_ + 1, 0);
    for (int k = 1; k <= n_; ++k) {
      const size_t x = cell_[static_cast<size_t>(k)];
      if (!linked_[static_cast<size_t>(k)] && x != attackBox_ && head_[x] == 0) head_[x] = static_cast<uint16_t>(k);
    }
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

  // The start-of-record stacks: from each unit nothing links to, in unit order, a link to a
  // unit already walked or standing on another start cell is cut. A unit such a cut frees
  // heads a list of its own and is walked the same way; a cycle no walk reaches loses the
  // link into its lowest unit. Afterwards the head mark is on every start head.
  void repairStartStacks() {
    std::vector<uint16_t>& linkedFrom = startLinkedFrom_;
    std::vector<uint8_t> visited(static_cast<size_t>(n_) + 1, 0);
    std::vector<int> freed;
    // The head mark as the unit's links stand; a cut that frees a visited unit sets it.
    const auto mark = [&](int u) {
      UnitRecord& r = unit(u);
      r.flags = static_cast<uint8_t>((r.flags & ~(FLAG_HEAD_MARK | FLAG_VISITED_MARK)) |
                                     (linkedFrom[static_cast<size_t>(u)] ? 0 : FLAG_HEAD_MARK));
    };
    const auto cut = [&](int u) {
      const int v = unit(u).startNext;
      unit(u).startNext = 0;
      if (--linkedFrom[static_cast<size_t>(v)] != 0) return;
      if (visited[static_cast<size_t>(v)])
        mark(v);
      else
        freed.push_back(v);
    };
    const auto walk = [&](int k) {
      for (freed.push_back(k); !freed.empty();) {
        const int h = freed.back();
        freed.pop_back();
        visited[static_cast<size_t>(h)] = 1;
        mark(h);
        for (int u = h; unit(u).startNext;) {
          const int v = unit(u).startNext;
          if (visited[static_cast<size_t>(v)] || unit(v).startCol != unit(u).startCol ||
              unit(v).startRow != unit(u).startRow) {
            cut(u);
            break;
          }
          visited[static_cast<size_t>(v)] = 1;
          mark(v);
          u = v;
        }
      }
    };
    for (int k = 1; k <= n_; ++k)
      if (linkedFrom[static_cast<size_t>(k)] == 0 && !visited[static_cast<size_t>(k)]) walk(k);
    // What no walk reached is whole cycles, each met first at its lowest unit.
    for (int k = 1; k <= n_; ++k) {
      if (visited[static_cast<size_t>(k)]) continue;
      int before = k;
      for (int steps = 0; before && unit(before).startNext != k && steps < n_; ++steps) before = unit(before).startNext;
      if (before && unit(before).startNext == k) cut(before);
      freed.clear();
      walk(k);
    }
  }

  // The one sweep of the cells: every stack head, and the map terrain a load brings.
  void writeCells(std::span<const uint8_t> terrain) {
    const std::span<HexRecord> cells = m_.hexes.records();
    const size_t mapCells = static_cast<size_t>(m_.hexes.columns()) * static_cast<size_t>(m_.hexes.rows());
    const size_t withTerrain = std::min({terrain.size(), mapCells, cells.size()});
    for (size_t x = 0; x < withTerrain; ++x) {
      cells[x].terrain = terrain[x];
      cells[x].stackHead = x < attackBox_ ? head_[x] : 0;
    }
    for (size_t x = withTerrain; x < cells.size(); ++x) cells[x].stackHead = x < attackBox_ ? head_[x] : 0;
    m_.hexes.attackBox().stackHead = head_[attackBox_];
  }

  Module& m_;
  int n_;
  int c_;
  int r_;
  size_t attackBox_;
  std::vector<uint32_t> cell_;           // each unit's cell, as in tableCells
  std::vector<uint16_t> next_;           // each unit's next, until attachUnreached
  std::vector<uint8_t> linked_;          // whether some unit's next is the unit
  std::vector<uint16_t> startLinkedFrom_;  // how many units' startNext is the unit
  std::vector<uint16_t> head_;
  std::vector<uint8_t> reached_;  // in the list of its cell's head
  std::vector<uint16_t> last_;    // each cell's last unit
};

}  // namespace

bool rebuildStacks(Module& module, std::span<const UnitState> units, std::span<const uint8_t> mapTerrain) {
  if (module.unitCount <= 0 || module.units.size() < static_cast<size_t>(module.unitCount) + 1) {
    for (size_t k = 1; k < std::min(units.size(), module.units.size()); ++k)
      static_cast<UnitState&>(module.units[k]) = units[k];
    module.hexes.setMapTerrain(mapTerrain);
    module.hexes.forEach([](HexRecord& c) { c.stackHead = 0; });
    return false;
  }
  return Rebuild(module).run(units, mapTerrain);
}

}  // namespace brx
