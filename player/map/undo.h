#pragma once

namespace brx {

struct Player;
struct Module;
struct UnitRecord;
class MapView;
class Movement;

// Undo of the carried units in movement mode: they go back to where the playback record
// started them, group by group with a pause between, and the put-downs are recorded like
// any other. The UNDO button itself, with its combat-mode side, is combat's undoCarried.
void undoInMovement(Player& player, MapView& map, Movement& movement);

// Where a unit goes back to: (col, row), or, when that is outside the table (a damaged
// saved game would lose the unit), the cell it stands on, else the first map cell.
struct UndoTarget {
  int col = 1;
  int row = 1;
};
UndoTarget undoTarget(const Module& module, int col, int row, const UnitRecord& unit);

// Scrolls the map to a map cell that is out of view.
void bringIntoView(MapView& map, const Module& module, int col, int row);

}  // namespace brx
