#pragma once

namespace brx {

struct Player;
class GameWindow;

// Interface -> "Record List": the present playback record in words, one line a record, as
// the viewer may see it. The marked line is where the map stands: a click on a line, Back
// and Step show the game after that line, as the replay's steps would leave it; closing
// the list gives the game back as it stands.
void runRecordList(Player& player, GameWindow& window);

}  // namespace brx
