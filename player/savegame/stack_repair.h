#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/module_model.h"

namespace brx {

inline constexpr std::string_view STACK_REPAIR_TEXT =
    "A stacking error was detected and corrected. Your stacking order may have changed.";

// Flag bits the rebuild borrows while it runs; afterwards the head mark is set exactly on
// the units that head a start-of-record stack and the visited mark is clear.
inline constexpr uint8_t FLAG_HEAD_MARK = 0x80;
inline constexpr uint8_t FLAG_VISITED_MARK = 0x08;

// Rebuilds every cell's stackHead from the loaded units and repairs the stacks, so that
// afterwards every unit is in exactly one list, that list is on the cell the unit stands
// on, and no list loops. Links past the table end their list; cycles are broken; a unit
// standing off the table goes to the nearest table cell; a second head on a cell, and every
// unit its cell's chain does not reach, goes below the cell's stack in unit order; links
// into another cell are cut. The start-of-record links are cut the same way within each
// start cell. Returns whether the stacks or positions had to change (the caller then shows
// STACK_REPAIR_TEXT captioned "WARNING"). Linear in units and cells on every file.
//
// What a load brings goes in on the rebuild's own passes: `units` (indexed by unit number,
// entry 0 unused) replace the units' state first, and `mapTerrain` (the map cells in
// storage order) goes into the cells.
// A sound file is checked in one validating pass and taken as it is; only a file the check
// refuses goes through the repair (the one stack rebuild, rebuildCellStacks, and the start
// links' repair).
bool rebuildStacks(Module& module, std::span<const UnitState> units = {}, std::span<const uint8_t> mapTerrain = {});

// The validating pass alone over the state a load brings (entries 0..unitCount): whether
// rebuildStacks would take it as it is.
bool loadedStacksSound(const Module& module, std::span<const UnitState> units);

}  // namespace brx
