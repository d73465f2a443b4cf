#include "player/combat/combat_snapshot.h"

#include <vector>

#include "player/map/stacks.h"

namespace brx {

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
  for (int n = 1; n <= module.unitCount; ++n) module.unit(n).next = module.unit(n).combatLink;
  // The last unit of each stack restored so far, by cell, for a second head on one cell
  // (two stacks on one cell come only from damaged positions).
  const int columns = module.hexes.columns();
  std::vector<uint16_t> tails;
  for (int n = 1; n <= module.unitCount; ++n) {
    UnitRecord& u = module.unit(n);
    if ((u.flags & FLAG_SNAPSHOT_TOP) == 0) continue;
    int col = u.posCol, row = u.posRow;
    // A position outside the table would lose the stack: it goes to the first map cell.
    if (!module.hexes.contains(col, row) || (row == module.hexes.holdingRow() && col <= 1)) col = row = 1;
    HexRecord& cell = module.cell(col, row);
    if (cell.stackHead == 0) {
      cell.stackHead = static_cast<uint16_t>(n);
      continue;
    }
    if (tails.empty()) tails.assign(static_cast<size_t>(columns + 1) * (module.hexes.holdingRow() + 1), 0);
    uint16_t& tail = tails[static_cast<size_t>(row) * (columns + 1) + col];
    if (tail == 0) tail = static_cast<uint16_t>(lastUnit(module, cell.stackHead));
    module.unit(tail).next = static_cast<uint16_t>(n);
    tail = static_cast<uint16_t>(lastUnit(module, static_cast<uint16_t>(n)));
  }
}

}  // namespace brx
