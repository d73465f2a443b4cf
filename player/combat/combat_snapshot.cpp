/*
 * Saves stacking links and stack heads in the units themselves for a later rebuild;
 * snapshotListedStack must follow takeCombatSnapshot, which would overwrite its links and marks.
 */
#include "player/combat/combat_snapshot.h"

#include "player/map/stacks_rebuild.h"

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
  // The step limit ends the walk if the pickupNext links form a loop.
  for (int n = listedHead, steps = 0; module.isUnit(n) && steps < module.unitCount; ++steps) {
    UnitRecord& u = module.unit(n);
    // If 1 was lifted from 1, 2, 3, the cell's new head 2 is marked; clearing it leaves 1 the only
    // head.
    u.flags &= static_cast<uint8_t>(~FLAG_SNAPSHOT_TOP);
    u.combatLink = u.pickupNext;
    n = u.pickupNext;
  }
  module.unit(listedHead).flags |= FLAG_SNAPSHOT_TOP;
}

void restoreCombatSnapshot(Module& module) {
  rebuildCellStacksFromCombatLinks(module);
}

}  // namespace brx
