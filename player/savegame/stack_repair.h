#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/module_model.h"

namespace brx {

inline constexpr std::string_view STACK_REPAIR_TEXT =
    "A stacking error was detected and corrected. Your stacking order may have changed.";

// Flag bits of the load: afterwards the head mark is set exactly on the units that head a
// start-of-record stack and the visited mark is clear.
inline constexpr uint8_t FLAG_HEAD_MARK = 0x80;
inline constexpr uint8_t FLAG_VISITED_MARK = 0x08;

// The load's stacks: `units` (indexed by unit number, entry 0 unused) replace the units'
// state and `mapTerrain` (the map cells in storage order) goes into the cells, and every
// cell's stackHead comes from the one stack rebuild (rebuildCellStacks, map/stacks_rebuild.h),
// so that afterwards every unit is in exactly one list, on the cell it stands on, and no
// list loops. The start-of-record links are cut within each start cell: a link to a unit
// already linked or on another start cell goes, a loop loses the link into its lowest unit.
// A sound file is checked in one validating pass over the compact state it brings and taken
// as it is; only a file the check refuses is repaired. Returns whether the repair changed
// what the player must be told of (the caller then shows STACK_REPAIR_TEXT captioned
// "WARNING"). Linear in units and cells on every file.
bool rebuildStacks(Module& module, std::span<const UnitState> units = {}, std::span<const uint8_t> mapTerrain = {});

// The validating pass alone over the state a load brings (entries 0..unitCount): whether
// rebuildStacks would take it as it is.
bool loadedStacksSound(const Module& module, std::span<const UnitState> units);

}  // namespace brx
