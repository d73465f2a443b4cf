#pragma once

namespace brx {

struct Player;
class GameWindow;

// Interface -> "Record List": the present playback record in words, one line a record, as
// the viewer may see it. "Jump" (or a double-click) shows the map after the chosen line,
// as the replay's steps would leave it, until OK; then the game is as it stands again.
void runRecordList(Player& player, GameWindow& window);

}  // namespace brx
