#pragma once

namespace brx {

struct Player;
class Dialog;
class MapView;
class Movement;

// UNDO (button 1032). In movement mode the carried units go back to where the playback
// record started them, group by group with a pause between, and the put-downs are recorded
// like any other. In combat mode ("1 BY 1", "DECLARE") they go back onto the cells they
// were lifted from, and combat mode ends when both boxes are empty; `window` is where the
// mode buttons get their movement-mode texts back.
void undoCarried(Player& player, Dialog& window, MapView& map, Movement& movement);

}  // namespace brx
