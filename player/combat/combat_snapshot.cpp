#include "player/combat/combat_snapshot.h"

#include <vector>

#include "player/map/stacks.h"

namespace brx {

namespace {

// A position outside the table, or in a combat box, would lose the stack: it goes to the
// first map cell.
bool restoredInPlace(const Module& module, const UnitRecord& u) {
  return module.hexes.contains(u.posCol, u.posRow) && !(u.posRow == module.hexes.holdingRow() && u.posCol <= 1);
}
int restoredCol(const Module& module, const UnitRecord& u) { return restoredInPlace(module, u) ? u.posCol : 1; }
int restoredRow(const Module& module, const UnitRecord& u) { return restoredInPlace(module, u) ? u.posRow : 1; }

}  // namespace

void takeCombatSnapshot(Module& module) {
  for (int n = 1; n <= module.unitCount; ++n) {
    UnitRecord& u = module.unit(n);
    u.combatLink = u.next;
    u.flags &= static_cast<uint8_t>(~FLAG_SNAPSHOT_TOP);
  }
  HexTable& cells = module.hexes;
  for (int row = 1; row <= cells.holdingRow(); ++row)
    for (int col = 1; col <= cells.columns(); ++col) {
      const uint16_t head = cells.cell(col, row).stackHead;
      if (module.isUnit(head)) module.unit(head).flags |= FLAG_SNAPSHOT_TOP;
    }
}

void snapshotListedStack(Module& module, uint16_t listedHead) {
  if (!module.isUnit(listedHead)) return;
  for (int n = listedHead, steps = 0; module.isUnit(n) && steps < module.unitCount; ++steps) {
    UnitRecord& u = module.unit(n);
    u.flags &= static_cast<uint8_t>(~FLAG_SNAPSHOT_TOP);
    u.combatLink = u.pickupNext;
    n = u.pickupNext;
  }
  module.unit(listedHead).flags |= FLAG_SNAPSHOT_TOP;
}

void restoreCombatSnapshot(Module& module) {
  module.hexes.forEach([](HexRecord& cell) { cell.stackHead = 0; });
  // A second marked unit on one cell (two stacks on one cell come only from damaged
  // positions) waits until every link is back, then goes below the first one's stack.
  std::vector<uint16_t> second;
  for (int n = 1; n <= module.unitCount; ++n) {
    UnitRecord& u = module.unit(n);
    u.next = u.combatLink;
    if ((u.flags & FLAG_SNAPSHOT_TOP) == 0) continue;
    uint16_t& head = module.cell(restoredCol(module, u), restoredRow(module, u)).stackHead;
    if (head == 0)
      head = static_cast<uint16_t>(n);
    else
      second.push_back(static_cast<uint16_t>(n));
  }
  if (second.empty()) return;
  // Every unit goes into one list only: the stacks are walked once, each walk ending where
  // it meets a unit already placed (a damaged chain may run into another stack).
  std::vector<uint8_t> placed(static_cast<size_t>(module.unitCount) + 1, 0);
  // Follows the chain from `n` and returns its last unit not yet placed, cutting the link
  // to a placed one; 0 when `n` itself is placed.
  auto claim = [&](uint16_t n) -> uint16_t {
    uint16_t last = 0;
    for (uint16_t k = n; module.isUnit(k) && !placed[k]; k = module.unit(k).next) {
      placed[k] = 1;
      last = k;
    }
    if (last != 0 && module.isUnit(module.unit(last).next)) module.unit(last).next = 0;
    return last;
  };
  const int columns = module.hexes.columns();
  // The last unit of each stack restored so far, by cell.
  std::vector<uint16_t> tails(static_cast<size_t>(columns + 1) * (module.hexes.holdingRow() + 1), 0);
  auto tailOf = [&](int col, int row) -> uint16_t& { return tails[static_cast<size_t>(row) * (columns + 1) + col]; };
  for (int row = 1; row <= module.hexes.holdingRow(); ++row)
    for (int col = 0; col <= columns; ++col) {
      uint16_t& head = module.cell(col, row).stackHead;
      if (head == 0) continue;
      tailOf(col, row) = claim(head);
      if (tailOf(col, row) == 0) head = 0;  // its units are in another stack already
    }
  for (const uint16_t n : second) {
    if (placed[n]) continue;
    const UnitRecord& u = module.unit(n);
    const int col = restoredCol(module, u), row = restoredRow(module, u);
    uint16_t& tail = tailOf(col, row);
    const uint16_t last = claim(n);
    if (tail == 0)
      module.cell(col, row).stackHead = n;
    else
      module.unit(tail).next = n;
    tail = last;
  }
}

}  // namespace brx
