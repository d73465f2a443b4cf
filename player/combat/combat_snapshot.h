#pragma once

#include <cstdint>

#include "common/module_model.h"

namespace brx {

// Combat mode never moves a unit: only the stacking links change while counters go into the
// combat boxes. The snapshot taken on entry puts every unit back where it stood. Both walks
// are one pass over the units plus one over the cells.

// Every unit's `next` is kept in `combatLink`; the head of every stack (map cells and the
// holding row) is marked FLAG_SNAPSHOT_TOP.
void takeCombatSnapshot(Module& module);

// Entry by a double-click on a combat box while carrying: the stack the carried units were
// lifted from is kept as it was listed before the lift (its units' pickupNext links, head
// `listedHead`), so that the carried units go back into it at the end.
void snapshotListedStack(Module& module, uint16_t listedHead);

// Every stack as the snapshot's links have it, through the one stack rebuild: a stack that
// formed during combat mode (a drop into an empty forcepool) cannot keep units that belong
// elsewhere, and damaged links come back sound. The combat boxes end empty.
void restoreCombatSnapshot(Module& module);

}  // namespace brx
