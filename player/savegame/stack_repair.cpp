#include "player/savegame/stack_repair.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace brx {

namespace {

// Every cell's stack head (`heads` in storage order, then the attack box's) and the map
// cells' terrain into the hex table, in one sweep.
void writeCells(Module& module, std::span<const uint16_t> heads, uint16_t attackBoxHead,
                std::span<const uint8_t> terrain) {
  const std::span<HexRecord> table = module.hexes.records();
  HexRecord* cells = table.data();
  const size_t count = std::min(table.size(), heads.size());
  const size_t withTerrain = std::min(count, terrain.size());
  const uint16_t* head = heads.data();
  const uint8_t* cellTerrain = terrain.data();
  for (size_t i = 0; i < withTerrain; ++i) {
    cells[i].terrain = cellTerrain[i];
    cells[i].stackHead = head[i];
  }
  for (size_t i = withTerrain; i < count; ++i) cells[i].stackHead = head[i];
  for (size_t i = count; i < table.size(); ++i) cells[i].stackHead = 0;
  module.hexes.attackBox().stackHead = attackBoxHead;
}

}  // namespace

// The full rebuild, for stacks that are not sound: it works on compact copies of the
// links, positions and marks, gathered from the units in one pass and written back in one,
// so that the large records are touched a few times whatever the number of steps between.
//
// Cells are numbered in the hex table's storage order (map rows, then the holding row,
// column fastest), so that the heads go back into the table in one sweep; after them come
// the clamped positions outside the table: column 0 of rows 0..R+1 (row R+1 being the
// attack box), then row 0 of columns 1..C. Those hold heads only while the rebuild runs.
class StackRebuild {
 public:
  explicit StackRebuild(StackRebuilder& read)
      : m_(read.m_),
        n_(read.n_),
        c_(read.c_),
        r_(read.r_),
        tableCells_(read.tableCells_),
        column0_(read.column0_),
        row0_(read.row0_),
        startSharedTail_(read.startSharedTail_),
        next_(std::move(read.next_)),
        startNext_(std::move(read.startNext_)),
        cell_(std::move(read.cell_)),
        startCell_(std::move(read.startCell_)),
        head_(row0_ + static_cast<size_t>(c_), 0),
        headMark_(std::move(read.headMark_)),
        startHeadMark_(std::move(read.startHeadMark_)) {}

  bool run(std::span<const uint8_t> terrain) {
    // Sound stacks never get here: StackRebuilder::readUnits finds them.
    breakCycles();
    placeHeads();
    const bool repaired = attachUnreached();
    cutForeignLinks();
    cutStartLinks();
    writeBack(terrain);
    return repaired;
  }

 private:
  // A cycle loses the link into its lowest-numbered unit: the unit that finds itself on the
  // cycle first when the units are taken in order. Head marks are those of before the cut.
  void breakCycles() {
    std::vector<uint8_t> state(next_.size(), 0);  // 0 new, 1 on the present path, 2 done
    for (int s = 1; s <= n_; ++s) {
      if (state[s]) continue;
      int u = s;
      while (u && !state[u]) {
        state[u] = 1;
        u = next_[u];
      }
      const bool cycle = u && state[u] == 1;
      for (int v = s; v && state[v] == 1; v = next_[v]) state[v] = 2;
      if (cycle) {
        int lowest = n_ + 1, before = 0, p = u;
        do {
          const int q = next_[p];
          if (q < lowest) {
            lowest = q;
            before = p;
          }
          p = q;
        } while (p != u);
        next_[before] = 0;
      }
    }
  }

  // Units off the table (column or row 0, the attack box among them) head no stack here.
  void placeHeads() {
    for (int k = 1; k <= n_; ++k) {
      if (!headMark_[k] || cell_[k] >= column0_) continue;
      uint16_t& h = head_[cell_[k]];
      if (h == 0)
        h = static_cast<uint16_t>(k);
      else
        headMark_[k] = 0;
    }
  }

  size_t attackBoxCell() const { return column0_ + static_cast<size_t>(r_) + 1; }

  // Each unit must be reached from its cell's head; what a chain misses is put below it.
  // A cell resumes its walk where the last one stopped; only chains that run into another
  // cell's walked part fall back to walking from the head.
  bool attachUnreached() {
    visited_.assign(next_.size(), 0);
    tag_.assign(next_.size(), 0);
    cursor_.assign(head_.size(), 0);
    bool repaired = false;
    for (int k = 1; k <= n_; ++k) {
      const size_t x = cell_[k];
      const int h = head_[x];
      if (h) visited_[h] = 1;
      if (h == 0 || h == k) {
        head_[x] = static_cast<uint16_t>(k);
        continue;
      }
      int end = 0;
      if (reaches(x, h, k, end)) continue;
      repaired = true;
      if (bucket_.empty()) fillBuckets();
      for (int& i = scanPos_[x]; i < bucketStart_[x + 1]; ++i) {
        const int u = bucket_[static_cast<size_t>(i)];
        if (visited_[u]) continue;
        next_[end] = static_cast<uint16_t>(u);
        next_[u] = 0;
        end = u;
      }
    }
    return repaired;
  }

  // The units standing on each cell, in unit order; needed only once a repair is made.
  void fillBuckets() {
    const size_t cells = head_.size();
    bucketStart_.assign(cells + 1, 0);
    for (int k = 1; k <= n_; ++k) ++bucketStart_[static_cast<size_t>(cell_[k]) + 1];
    for (size_t i = 1; i <= cells; ++i) bucketStart_[i] += bucketStart_[i - 1];
    bucket_.assign(static_cast<size_t>(n_), 0);
    std::vector<int> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (int k = 1; k <= n_; ++k) bucket_[static_cast<size_t>(fill[cell_[k]]++)] = k;
    scanPos_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  }

  // Walks from head h of cell x, marking units, until k (true) or the end (false, `end`
  // set to the last unit).
  bool reaches(size_t x, int h, int k, int& end) {
    const uint16_t mark = static_cast<uint16_t>(x + 1);
    if (cursor_[x] == 0) {
      if (tag_[h] == 0 || tag_[h] == mark) {
        tag_[h] = mark;
        cursor_[x] = static_cast<uint16_t>(h);
      } else {
        cursor_[x] = MERGED;
      }
    }
    if (cursor_[x] != MERGED) {
      if (tag_[k] == mark) return true;  // already on the walked part, which never changes
      int u = cursor_[x];
      while (true) {
        if (u == k) return true;
        const int v = next_[u];
        if (v == 0) {
          end = u;
          return false;
        }
        if (tag_[v] != 0 && tag_[v] != mark) {
          cursor_[x] = MERGED;
          break;
        }
        tag_[v] = mark;
        visited_[v] = 1;
        cursor_[x] = static_cast<uint16_t>(u = v);
      }
    }
    for (int u = h;; u = next_[u]) {
      visited_[u] = 1;
      if (u == k) return true;
      if (next_[u] == 0) {
        end = u;
        return false;
      }
    }
  }

  void cutForeignLinks() {
    std::fill(visited_.begin(), visited_.end(), 0);
    for (int k = 1; k <= n_; ++k) {
      if (!headMark_[k]) continue;
      visited_[k] = 1;
      for (int u = k; next_[u];) {
        const int v = next_[u];
        if (visited_[v] || cell_[v] != cell_[k]) {
          next_[u] = 0;
          break;
        }
        visited_[v] = 1;
        u = v;
      }
    }
  }

  // The start-of-record links; the head marks left are those of their stacks.
  void cutStartLinks() {
    if (!startSharedTail_) {
      // Each link is then walked at most once, from its chain's head, and only a link
      // between two start cells is cut: none such, nothing to walk.
      const uint16_t* startNext = startNext_.data();
      const uint16_t* startCell = startCell_.data();
      bool sameCell = true;
      for (int k = 1; k <= n_; ++k) sameCell &= startNext[k] == 0 || startCell[startNext[k]] == startCell[k];
      if (sameCell) return;
    }
    visited_.assign(next_.size(), 0);
    for (int k = 1; k <= n_; ++k) {
      if (!startHeadMark_[k]) continue;
      visited_[k] = 1;
      for (int u = k; startNext_[u];) {
        const int v = startNext_[u];
        if (visited_[v] || startCell_[u] != startCell_[v]) {
          startNext_[u] = 0;
          break;
        }
        visited_[v] = 1;
        u = v;
      }
    }
  }

  // The head marks are already on the units (StackRebuilder::readUnits).
  void writeBack(std::span<const uint8_t> terrain) {
    const uint16_t* next = next_.data();
    const uint16_t* startNext = startNext_.data();
    UnitRecord* units = m_.units.data();
    for (int k = 1; k <= n_; ++k) {
      units[k].next = next[k];
      units[k].startNext = startNext[k];
    }
    writeCells(m_, {head_.data(), tableCells_}, head_[attackBoxCell()], terrain);
  }

  static constexpr uint16_t MERGED = 0xFFFF;  // a cursor whose chain ran into another cell's

  Module& m_;
  int n_;
  int c_;
  int r_;
  size_t tableCells_ = 0;
  size_t column0_ = 0;
  size_t row0_ = 0;
  bool startSharedTail_ = false;
  std::vector<uint16_t> next_;
  std::vector<uint16_t> startNext_;
  std::vector<uint16_t> cell_;
  std::vector<uint16_t> startCell_;  // startCol, startRow as read: no clamping
  std::vector<uint16_t> head_;
  std::vector<uint8_t> headMark_;
  std::vector<uint8_t> startHeadMark_;
  std::vector<uint8_t> visited_;
  std::vector<uint16_t> tag_;
  // Per cell: the last unit its walk reached, 0 before the first walk, or MERGED.
  std::vector<uint16_t> cursor_;
  std::vector<int> bucketStart_;
  std::vector<int> bucket_;
  std::vector<int> scanPos_;
};


StackRebuilder::StackRebuilder(Module& module)
    : m_(module),
      active_(module.unitCount > 0 && module.units.size() >= static_cast<size_t>(module.unitCount) + 1),
      n_(std::max(module.unitCount, 0)),
      c_(module.columns),
      r_(module.rows) {
  if (!active_) return;
  const size_t count = static_cast<size_t>(n_) + 1;
  tableCells_ = static_cast<size_t>(c_) * static_cast<size_t>(r_ + 1);
  column0_ = tableCells_;
  row0_ = column0_ + static_cast<size_t>(r_) + 2;
  expect_.assign(count, 0);
  expectStart_.assign(count, 0);
  next_.assign(count, 0);
  headCandidates_.resize(count);
}

// The heads are the units nothing links to; without shared tails a cycle is reached from
// no head, so counting what the heads reach finds one. Links that all go forward make none.
bool StackRebuilder::placeSoundHeads() {
  soundHead_.assign(tableCells_, 0);
  const uint16_t* expect = expect_.data();
  const UnitRecord* units = m_.units.data();
  uint16_t* head = soundHead_.data();
  for (const uint16_t k : headCandidates_) {
    if (expect[k]) continue;
    const size_t x = cellIndex(units[k].posCol, units[k].posRow);
    if (x >= tableCells_ || head[x]) return false;
    head[x] = k;
  }
  if (!backward_) return true;
  const uint16_t* next = next_.data();
  int reached = 0;
  for (const uint16_t k : headCandidates_)
    if (!expect[k])
      for (int u = k; u && reached <= n_; u = next[u]) ++reached;
  return reached == n_;
}

// The full rebuild's tables from the records, which readUnits has left with their links
// cut to the table; the head marks of the start-of-record stacks are set on the way.
void StackRebuilder::gatherLinks() {
  const size_t count = static_cast<size_t>(n_) + 1;
  startNext_.assign(count, 0);
  cell_.assign(count, 0);
  startCell_.assign(count, 0);
  headMark_.assign(count, 1);
  startHeadMark_.assign(count, 1);
  UnitRecord* units = m_.units.data();
  bool startShared = false;
  for (int k = 1; k <= n_; ++k) {
    UnitRecord& u = units[k];
    const uint16_t nx = u.next;
    const uint16_t sn = u.startNext;
    startShared |= sn && !startHeadMark_[sn];
    headMark_[nx] = 0;
    startHeadMark_[sn] = 0;
    // A unit read before is no head once something links to it.
    if (sn && sn < k) units[sn].flags = static_cast<uint8_t>(units[sn].flags & ~FLAG_HEAD_MARK);
    u.flags = static_cast<uint8_t>((u.flags & ~(FLAG_HEAD_MARK | FLAG_VISITED_MARK)) |
                                   (startHeadMark_[k] ? FLAG_HEAD_MARK : 0));
    cell_[k] = static_cast<uint16_t>(cellIndex(u.posCol, u.posRow));
    startNext_[k] = sn;
    startCell_[k] = static_cast<uint16_t>(u.startCol << 8 | u.startRow);
  }
  startSharedTail_ = startShared;
}

bool StackRebuilder::finish(std::span<const uint8_t> terrain) {
  if (!active_) {
    m_.hexes.setMapTerrain(terrain);
    return false;
  }
  active_ = false;  // the tables have moved on
  if (sound_ && placeSoundHeads()) {
    writeCells(m_, soundHead_, 0, terrain);
    return false;
  }
  gatherLinks();
  return StackRebuild(*this).run(terrain);
}

bool rebuildStacks(Module& module) {
  StackRebuilder rebuild(module);
  if (!rebuild.active()) return false;
  rebuild.readUnits([](int, UnitRecord& u) { return LoadedUnit::of(u); });
  return rebuild.finish();
}

}  // namespace brx
