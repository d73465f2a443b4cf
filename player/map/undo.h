#pragma once

namespace brx {

struct Player;
class Dialog;
class MapView;
class Movement;

// UNDO (button 1032). In movement mode the carried units go back to where the playback
// record started them, group by group with a pause between, and the put-downs are recorded
// like any other. In combat mode the button is RELEASE (player/combat/combat_mode.h) and
// undo leaves the carried units alone.
void undoCarried(Player& player, Dialog& window, MapView& map, Movement& movement);

}  // namespace brx
