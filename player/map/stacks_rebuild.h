#pragma once

#include <cstdint>
#include <span>
#include <vector>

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
// The end of combat mode: every unit's next set back to its combatLink on the rebuild's own
// pass, then the same rebuild with the combat boxes emptied.
StackRebuild rebuildCellStacksFromCombatLinks(Module& module);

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

// What a pass over the links saw of their directions: a loop of two or more units needs a
// link to a higher unit number and one to a lower.
struct LinkDirections {
  bool rises = false;
  bool falls = false;
  bool toItself = false;
  void see(int from, int to) {
    rises = rises || to > from;
    falls = falls || (to != 0 && to < from);
    toItself = toItself || to == from;
  }
};

// Whether the links next(k) of units 1..n, each unit linked from at most one other, close a
// loop. Stacks whose links all rise or all fall cost no walk; otherwise only the chains
// downstream of falling links are walked, each unit at most once.
template <typename Next>
bool hasLoop(int n, const LinkDirections& seen, Next&& next) {
  if (seen.toItself) return true;
  if (!seen.rises || !seen.falls) return false;
  std::vector<uint32_t> walkOf(static_cast<size_t>(n) + 1, 0);  // the walk that met the unit
  uint32_t walk = 0;
  for (int k = 1; k <= n; ++k) {
    const int first = next(k);
    if (first == 0 || first > k || walkOf[static_cast<size_t>(k)]) continue;
    ++walk;
    for (int v = k; v; v = next(v)) {
      if (walkOf[static_cast<size_t>(v)] == walk) return true;
      if (walkOf[static_cast<size_t>(v)]) break;  // met an earlier walk, which found no loop
      walkOf[static_cast<size_t>(v)] = walk;
    }
  }
  return false;
}

}  // namespace brx
