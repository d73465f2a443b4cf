#pragma once

namespace brx {

struct Player;
class Dialog;
class MapView;
class Movement;

// Leaving combat mode: the stacks as they were when combat mode began (the units marked
// FLAG_SNAPSHOT_TOP head their cells again, every `next` is its `combatLink`), the phase
// movement, and the mode buttons of `window` get their movement-mode texts back.
void leaveCombatMode(Player& player, Dialog& window, MapView& map);

// UNDO (button 1032). In combat mode ("1 BY 1", "DECLARE") the carried units go back onto
// the cells they were lifted from, and combat mode ends when both boxes are empty; in
// "RESOLVE" nothing moves. In movement mode, and right after combat mode ends, the carried
// units go back to where the playback record started them (undoInMovement).
void undoCarried(Player& player, Dialog& window, MapView& map, Movement& movement);

}  // namespace brx
