#pragma once

#include <cstdint>
#include <vector>

#include "common/module_model.h"
#include "platform/geometry.h"
#include "player/core/game_state.h"

namespace brx {

// The position a replay puts aside and gives back: every unit's cell, order, face, side,
// visibility and flags, and every cell's stack head (map, holding row, attack box). The
// heads are kept, not rebuilt, so that boxes filled in combat mode come back as they were.
struct ReplayBackup {
  std::vector<UnitSnapshot> units;  // 0..unitCount
  std::vector<uint16_t> pickupNext;
  std::vector<uint16_t> heads;      // by cellIndex
  uint16_t carriedHead = 0;
};

// Cells in one numbering: map and holding rows row by row, the attack box last.
int cellCount(const Module& module);
int cellIndex(const Module& module, int col, int row);
HexRecord& cellAt(Module& module, int index);

UnitSnapshot snapshotOf(const UnitRecord& unit);
void restoreUnit(UnitRecord& unit, const UnitSnapshot& saved);

ReplayBackup takeBackup(const Module& module, uint16_t carriedHead);
// Writes the backup back exactly; the carried head goes to `carriedHead`.
void restoreBackup(Module& module, const ReplayBackup& backup, uint16_t& carriedHead);

// Puts every unit in its start-of-record state and rebuilds the stacks from those links
// through the one stack rebuild (rebuildCellStacks): the load already made the start links
// sound, so this is its validating pass unless the start state was damaged otherwise.
void resetToStartOfRecord(Module& module);

// Where a forcepool's counter starts and ends a slide of the replay.
inline constexpr Point HOLDING_SLIDE_START = {109, 375};
inline constexpr Point HOLDING_SLIDE_END = {109, 378};

class MapView;

// The client point where the replay draws a counter standing on a cell: the cell's corner,
// clamped into the map view; a holding cell at `holding`.
Point replayCellPoint(const MapView& map, const Module& module, int col, int row, Point holding = HOLDING_SLIDE_START);

// A replay (or a render) stopped inside a move shows the lifted stack still at its cell, as
// the pause after the lift does: `unit` is the first carried unit the viewer may see (0: the
// move is hidden from him, nothing is drawn).
void drawLiftedStack(MapView& map, const Module& module, int unit, int col, int row);

}  // namespace brx
