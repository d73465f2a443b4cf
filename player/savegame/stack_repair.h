#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/module_model.h"

namespace brx {

inline constexpr std::string_view STACK_REPAIR_TEXT =
    "A stacking error was detected and corrected. Your stacking order may have changed.";

// Flag bits the rebuild borrows while it runs; afterwards the head mark is set exactly on
// the units that head a start-of-record stack and the visited mark is clear.
inline constexpr uint8_t FLAG_HEAD_MARK = 0x80;
inline constexpr uint8_t FLAG_VISITED_MARK = 0x08;

// Rebuilds every cell's stackHead from the loaded units and repairs the stacks: cycles are
// broken, a second head on a cell goes below the first one's stack, units a cell's chain
// does not reach are appended to it, and links into other cells are cut; the same for the
// start-of-record links. Returns whether a repair was made (the caller shows
// STACK_REPAIR_TEXT captioned "WARNING"). Time is linear in the number of units for every
// file whose stacks do not share tails.
bool rebuildStacks(Module& module);

// What a loader wrote into a unit's record, handed over as values: read back from the
// record after the loader's byte stores, each field would come from memory again.
struct LoadedUnit {
  uint16_t next = 0;
  uint16_t startNext = 0;
  uint8_t flags = 0;
  uint8_t posCol = 0;
  uint8_t posRow = 0;
  uint8_t startCol = 0;
  uint8_t startRow = 0;

  static LoadedUnit of(const UnitRecord& u) {
    return {u.next, u.startNext, u.flags, u.posCol, u.posRow, u.startCol, u.startRow};
  }
};

// rebuildStacks in two halves for a loader that writes the units anyway, so that the
// rebuild's reading of them shares the loader's pass: readUnits, then finish.
//
// The pass checks on the way whether the stacks are already sound (as the program writes
// them: no unit the next of two, every chain on one cell, one chain a cell, no cycle, every
// unit on the table, start links the same within each start cell). Then the repair would
// change nothing, and finish only places the heads; otherwise the full rebuild runs.
class StackRebuilder {
 public:
  explicit StackRebuilder(Module& module);

  // Whether the module's tables can be rebuilt; when not, readUnits writes every unit and
  // finish only the terrain, as rebuildStacks would then change nothing.
  bool active() const { return active_; }

  // Calls write(k, unit) for k = 1..unitCount in order; write stores the unit's fields and
  // returns them as a LoadedUnit. The links it may leave alone: readUnits stores them, cut
  // to the table.
  template <typename Write>
  void readUnits(Write&& write);

  // The rest of the rebuild; returns whether a repair was made. `terrain` (the map cells in
  // storage order, possibly empty) goes into the cells with the stack heads.
  bool finish(std::span<const uint8_t> terrain = {});

 private:
  friend class StackRebuild;

  // Cells in the hex table's storage order, then column 0, then row 0 (see the source).
  size_t cellIndex(uint8_t posCol, uint8_t posRow) const {
    const int col = std::min<int>(posCol, c_);
    const int row = posRow > r_ + 1 ? r_ : posRow;
    if (col == 0) return column0_ + static_cast<size_t>(row);
    if (row == 0) return row0_ + static_cast<size_t>(col - 1);
    return static_cast<size_t>(row - 1) * static_cast<size_t>(c_) + static_cast<size_t>(col - 1);
  }
  bool placeSoundHeads();
  void gatherLinks();

  Module& m_;
  bool active_ = false;
  int n_ = 0;
  int c_ = 0;
  int r_ = 0;
  size_t tableCells_ = 0;
  size_t column0_ = 0;
  size_t row0_ = 0;
  // The check of readUnits.
  bool sound_ = false;
  bool backward_ = false;  // some link goes to a unit read before it: a cycle is possible
  std::vector<uint16_t> expect_;       // 1 + the cell of the unit whose next it is; 0 none
  std::vector<uint16_t> expectStart_;  // 1 + the start cell of the unit whose startNext it is
  std::vector<uint16_t> next_;
  std::vector<uint16_t> headCandidates_;  // units nothing linked to when they were read
  std::vector<uint16_t> soundHead_;
  // The full rebuild's tables (gatherLinks).
  bool startSharedTail_ = false;  // some unit is the startNext of two
  std::vector<uint16_t> startNext_;
  std::vector<uint16_t> cell_;
  std::vector<uint16_t> startCell_;  // startCol, startRow as read: no clamping
  std::vector<uint8_t> headMark_;
  std::vector<uint8_t> startHeadMark_;
};

template <typename Write>
void StackRebuilder::readUnits(Write&& write) {
  UnitRecord* units = m_.units.data();
  if (!active_) {
    const size_t count = std::min(static_cast<size_t>(std::max(m_.unitCount, 0)) + 1, m_.units.size());
    for (size_t k = 1; k < count; ++k) write(static_cast<int>(k), units[k]);
    return;
  }
  // Plain pointers and locals: the byte stores would otherwise make the compiler reload
  // every member after each one.
  uint16_t* expect = expect_.data();
  uint16_t* expectStart = expectStart_.data();
  uint16_t* next = next_.data();
  uint16_t* heads = headCandidates_.data();
  size_t headCount = 0;
  const int n = n_;
  const auto columns = static_cast<unsigned>(c_), rows = static_cast<unsigned>(r_);
  bool sound = true, backward = false;
  for (int k = 1; k <= n; ++k) {
    UnitRecord& u = units[k];
    const LoadedUnit l = write(k, u);
    // A link beyond the table would point nowhere: it ends the list.
    const uint16_t nx = l.next <= n ? l.next : 0;
    const uint16_t sn = l.startNext <= n ? l.startNext : 0;
    u.next = nx;
    u.startNext = sn;
    next[k] = nx;
    if (!sound) continue;  // gatherLinks reads the rest from the records
    // A sound file has every unit on a map or holding cell as stored.
    const unsigned col = l.posCol - 1u, row = l.posRow - 1u;
    if (col >= columns || row > rows) [[unlikely]] {
      sound = false;
      continue;
    }
    const auto mark = static_cast<uint16_t>(row * columns + col + 1);
    // Start cells as read; (255, 255) wraps to 0 and is left to the full rebuild.
    const auto startMark = static_cast<uint16_t>((l.startCol << 8 | l.startRow) + 1);
    const uint16_t linkedFrom = expect[k];
    const uint16_t startLinkedFrom = expectStart[k];
    if (startMark == 0 || (linkedFrom && linkedFrom != mark) || (startLinkedFrom && startLinkedFrom != startMark))
        [[unlikely]] {
      sound = false;
      continue;
    }
    if (nx) {
      if (expect[nx]) [[unlikely]] {
        sound = false;
        continue;
      }
      expect[nx] = mark;
      if (nx <= k) {
        backward = true;
        if (cellIndex(units[nx].posCol, units[nx].posRow) + 1 != mark) {
          sound = false;
          continue;
        }
      }
    }
    if (sn) {
      if (expectStart[sn]) [[unlikely]] {
        sound = false;
        continue;
      }
      expectStart[sn] = startMark;
      if (sn < k) {
        // A unit read before is no head once something links to it.
        units[sn].flags = static_cast<uint8_t>(units[sn].flags & ~FLAG_HEAD_MARK);
        if (units[sn].startCol != l.startCol || units[sn].startRow != l.startRow) {
          sound = false;
          continue;
        }
      }
    }
    if (linkedFrom == 0) heads[headCount++] = static_cast<uint16_t>(k);  // until a later unit links to it
    const bool startHead = startLinkedFrom == 0 && sn != k;
    u.flags = static_cast<uint8_t>((l.flags & ~(FLAG_HEAD_MARK | FLAG_VISITED_MARK)) | (startHead ? FLAG_HEAD_MARK : 0));
  }
  sound_ = sound;
  backward_ = backward;
  headCandidates_.resize(headCount);
}

}  // namespace brx
