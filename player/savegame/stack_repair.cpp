#include "player/savegame/stack_repair.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace brx {

namespace {

// The rebuild works on copies of the links and marks and writes them back at the end.
// Cells are numbered over columns 0..C and rows 0..R+1, the range of the clamped
// positions; the ones outside the table hold heads only while the rebuild runs.
class StackRebuild {
 public:
  explicit StackRebuild(Module& module)
      : m_(module), n_(std::max(module.unitCount, 0)), c_(module.columns), r_(module.rows) {
    const size_t count = static_cast<size_t>(n_) + 1;
    next_.assign(count, 0);
    startNext_.assign(count, 0);
    cell_.assign(count, 0);
    col_.reserve(count);
    row_.reserve(count);
    head_.assign(static_cast<size_t>(c_ + 1) * static_cast<size_t>(r_ + 2), 0);
    for (int k = 1; k <= n_; ++k) {
      const UnitRecord& u = m_.units[static_cast<size_t>(k)];
      // A link beyond the table would point nowhere: it ends the list.
      next_[k] = u.next <= n_ ? u.next : 0;
      startNext_[k] = u.startNext <= n_ ? u.startNext : 0;
      col_.push_back(std::min<int>(u.posCol, c_));
      row_.push_back(u.posRow > r_ + 1 ? r_ : u.posRow);
      cell_[k] = cellIndex(col_.back(), row_.back());
    }
  }

  bool run() {
    headMarks();
    breakCycles();
    placeHeads();
    const bool repaired = attachUnreached();
    cutForeignLinks();
    cutStartLinks();
    writeBack();
    return repaired;
  }

 private:
  int cellIndex(int col, int row) const { return row * (c_ + 1) + col; }
  int col(int k) const { return col_[static_cast<size_t>(k - 1)]; }
  int row(int k) const { return row_[static_cast<size_t>(k - 1)]; }

  void headMarks() {
    headMark_.assign(next_.size(), 1);
    for (int k = 1; k <= n_; ++k)
      if (next_[k]) headMark_[next_[k]] = 0;
  }

  // A cycle loses the link into its lowest-numbered unit: the unit that finds itself on the
  // cycle first when the units are taken in order.
  void breakCycles() {
    std::vector<uint8_t> state(next_.size(), 0);  // 0 new, 1 on the present path, 2 done
    std::vector<int> path;
    for (int s = 1; s <= n_; ++s) {
      if (state[s]) continue;
      path.clear();
      int u = s;
      while (u && !state[u]) {
        state[u] = 1;
        path.push_back(u);
        u = next_[u];
      }
      if (u && state[u] == 1) {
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
      for (int v : path) state[v] = 2;
    }
  }

  void placeHeads() {
    for (int k = 1; k <= n_; ++k) {
      if (!headMark_[k] || col(k) == 0 || row(k) == 0) continue;
      uint16_t& h = head_[cell_[k]];
      if (h == 0)
        h = static_cast<uint16_t>(k);
      else
        headMark_[k] = 0;
    }
  }

  // Each unit must be reached from its cell's head; what a chain misses is put below it.
  // A cell resumes its walk where the last one stopped; only chains that run into another
  // cell's walked part fall back to walking from the head.
  bool attachUnreached() {
    visited_.assign(next_.size(), 0);
    tag_.assign(next_.size(), 0);
    cursor_.assign(head_.size(), 0);
    bool repaired = false;
    for (int k = 1; k <= n_; ++k) {
      const int x = cell_[k];
      const int h = head_[static_cast<size_t>(x)];
      if (h) visited_[h] = 1;
      if (h == 0 || h == k) {
        head_[static_cast<size_t>(x)] = static_cast<uint16_t>(k);
        continue;
      }
      int end = 0;
      if (reaches(x, h, k, end)) continue;
      repaired = true;
      if (bucket_.empty()) fillBuckets();
      for (int& i = scanPos_[static_cast<size_t>(x)]; i < bucketStart_[static_cast<size_t>(x) + 1]; ++i) {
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
    for (int k = 1; k <= n_; ++k) bucket_[static_cast<size_t>(fill[static_cast<size_t>(cell_[k])]++)] = k;
    scanPos_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  }

  // Walks from head h of cell x, marking units, until k (true) or the end (false, `end`
  // set to the last unit).
  bool reaches(int x, int h, int k, int& end) {
    const int mark = x + 1;
    if (cursor_[x] == 0) {
      if (tag_[h] == 0 || tag_[h] == mark) {
        tag_[h] = mark;
        cursor_[x] = h;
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
        cursor_[x] = u = v;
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
    std::fill(headMark_.begin(), headMark_.end(), 1);
  }

  void cutStartLinks() {
    std::fill(visited_.begin(), visited_.end(), 0);
    for (int k = 1; k <= n_; ++k)
      if (startNext_[k]) headMark_[startNext_[k]] = 0;
    for (int k = 1; k <= n_; ++k) {
      if (!headMark_[k]) continue;
      visited_[k] = 1;
      for (int u = k; startNext_[u];) {
        const int v = startNext_[u];
        const UnitRecord& a = m_.units[static_cast<size_t>(u)];
        const UnitRecord& b = m_.units[static_cast<size_t>(v)];
        if (visited_[v] || a.startCol != b.startCol || a.startRow != b.startRow) {
          startNext_[u] = 0;
          break;
        }
        visited_[v] = 1;
        u = v;
      }
    }
  }

  void writeBack() {
    for (int k = 1; k <= n_; ++k) {
      UnitRecord& u = m_.units[static_cast<size_t>(k)];
      u.next = next_[k];
      u.startNext = startNext_[k];
      u.flags = static_cast<uint8_t>((u.flags & ~(FLAG_HEAD_MARK | FLAG_VISITED_MARK)) | (headMark_[k] ? FLAG_HEAD_MARK : 0));
    }
    for (int row = 1; row <= r_ + 1; ++row)
      for (int c = 1; c <= c_; ++c) m_.cell(c, row).stackHead = head_[static_cast<size_t>(cellIndex(c, row))];
    m_.hexes.attackBox().stackHead = head_[static_cast<size_t>(cellIndex(0, r_ + 1))];
  }

  Module& m_;
  int n_;
  int c_;
  int r_;
  std::vector<uint16_t> next_;
  std::vector<uint16_t> startNext_;
  std::vector<int> col_;
  std::vector<int> row_;
  std::vector<int> cell_;
  std::vector<uint16_t> head_;
  std::vector<uint8_t> headMark_;
  std::vector<uint8_t> visited_;
  std::vector<int> tag_;
  // Per cell: the last unit its walk reached, 0 before the first walk, or MERGED once its
  // chain ran into another cell's walked part.
  static constexpr int MERGED = -1;
  std::vector<int> cursor_;
  std::vector<int> bucketStart_;
  std::vector<int> bucket_;
  std::vector<int> scanPos_;
};

}  // namespace

bool rebuildStacks(Module& module) {
  if (module.unitCount <= 0 || module.units.size() < static_cast<size_t>(module.unitCount) + 1) return false;
  return StackRebuild(module).run();
}

}  // namespace brx
