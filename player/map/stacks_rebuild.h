#pragma once

#include <cstdint>
#include <span>

#include "common/module_model.h"

namespace brx {

// The one rebuild of the cells' stacks from the units' own state: every cell's stackHead
// from the units' (posCol, posRow) and next. The load, the end of combat mode and the
// replay's return to the start of the record all come here after they set the links.
//
// A sound state (every unit standing on a table cell, links in range and on the unit's own
// cell, no unit linked twice, no loop, one top unit per cell) is checked in one validating
// pass and taken as it is. Anything else is repaired soundly: links past the table end their
// list; cycles lose the link into their lowest unit; a unit standing off the table goes to
// the nearest table cell; a second top unit on a cell, and every unit its cell's chain does
// not reach, goes below the cell's stack in unit order; links into another cell are cut.
// Afterwards every unit is in exactly one list, on the cell it stands on. Linear in units
// and cells on every input.
struct StackRebuild {
  bool changed = false;  // a link or a position had to change
  bool warn = false;     // a change the player must be told of (the stacking message)
};

enum class CombatBoxes { Kept, Emptied };

// With CombatBoxes::Emptied a unit standing in a combat box goes to the first map cell, so
// the boxes end empty.
StackRebuild rebuildCellStacks(Module& module, CombatBoxes boxes = CombatBoxes::Kept);

// The load's form. The records already hold `state` (indexed by unit number, entry 0
// unused), a compact copy that the validating pass reads instead of the large records;
// `mapTerrain` (the map cells in storage order) goes into the cells on the same sweep that
// writes the heads.
StackRebuild rebuildCellStacks(Module& module, std::span<const UnitState> state, std::span<const uint8_t> mapTerrain,
                               CombatBoxes boxes = CombatBoxes::Kept);

// The validating pass alone, writing nothing: whether rebuildCellStacks would take the
// units as they are.
bool cellStacksSound(const Module& module, CombatBoxes boxes = CombatBoxes::Kept);
// The same over a compact copy of the units' state (a whole one: entries 0..unitCount).
bool cellStacksSound(const Module& module, std::span<const UnitState> state, CombatBoxes boxes = CombatBoxes::Kept);

}  // namespace brx
