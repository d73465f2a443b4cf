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

// rebuildStacks in two halves for a loader that writes the units anyway, so that the
// rebuild's reading of them shares the loader's pass: readUnits, then finish.
class StackRebuilder {
 public:
  explicit StackRebuilder(Module& module);

  // Whether the module's tables can be rebuilt; when not, readUnits writes every unit and
  // finish only the terrain, as rebuildStacks would then change nothing.
  bool active() const { return active_; }

  // Calls write(k, unit) for k = 1..unitCount in order and reads each unit right after;
  // links beyond the table are cut and the head marks of the start-of-record stacks set
  // on the way.
  template <typename Write>
  void readUnits(Write&& write);

  // The rest of the rebuild; returns whether a repair was made. `terrain` (the map cells in
  // storage order, possibly empty) goes into the cells with the stack heads.
  bool finish(std::span<const uint8_t> terrain = {});

 private:
  friend class StackRebuild;

  Module& m_;
  bool active_ = false;
  int n_ = 0;
  int c_ = 0;
  int r_ = 0;
  size_t tableCells_ = 0;
  size_t column0_ = 0;
  size_t row0_ = 0;
  bool sharedTail_ = false;  // some unit is the next of two
  bool startSharedTail_ = false;
  bool offTable_ = false;    // some unit stands in column or row 0
  bool forward_ = false;     // every link goes to a higher-numbered unit: no cycle
  std::vector<uint16_t> next_;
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
  uint16_t* next = next_.data();
  uint16_t* startNext = startNext_.data();
  uint16_t* cell = cell_.data();
  uint16_t* startCell = startCell_.data();
  uint8_t* headMark = headMark_.data();
  uint8_t* startHeadMark = startHeadMark_.data();
  const int n = n_, c = c_, r = r_;
  const size_t column0 = column0_, row0 = row0_;
  bool shared = false, startShared = false, offTable = false, backward = false;
  for (int k = 1; k <= n; ++k) {
    UnitRecord& u = units[k];
    write(k, u);
    // A link beyond the table would point nowhere: it ends the list.
    const uint16_t nx = u.next <= n ? u.next : 0;
    const uint16_t sn = u.startNext <= n ? u.startNext : 0;
    backward |= nx != 0 && nx <= k;
    u.next = next[k] = nx;
    u.startNext = startNext[k] = sn;
    shared |= nx && !headMark[nx];
    startShared |= sn && !startHeadMark[sn];
    headMark[nx] = 0;
    startHeadMark[sn] = 0;
    // A unit read before is no head once something links to it.
    if (sn && sn < k) units[sn].flags = static_cast<uint8_t>(units[sn].flags & ~FLAG_HEAD_MARK);
    u.flags = static_cast<uint8_t>((u.flags & ~(FLAG_HEAD_MARK | FLAG_VISITED_MARK)) |
                                   (startHeadMark[k] ? FLAG_HEAD_MARK : 0));
    const int col = std::min<int>(u.posCol, c);
    const int row = u.posRow > r + 1 ? r : u.posRow;
    offTable |= col == 0 || row == 0;
    // Cells in the hex table's storage order, then column 0, then row 0 (see the source).
    const size_t x = col == 0   ? column0 + static_cast<size_t>(row)
                     : row == 0 ? row0 + static_cast<size_t>(col - 1)
                                : static_cast<size_t>(row - 1) * static_cast<size_t>(c) + static_cast<size_t>(col - 1);
    cell[k] = static_cast<uint16_t>(x);
    startCell[k] = static_cast<uint16_t>(u.startCol << 8 | u.startRow);
  }
  sharedTail_ = shared;
  startSharedTail_ = startShared;
  offTable_ = offTable;
  forward_ = !backward;
}

}  // namespace brx
