#pragma once

#include <string>

namespace brx {

struct Player;
class GameWindow;

// A move handed to the opponent without a file chosen by hand: through the clipboard or
// the user's mail program. The command table refuses each in combat mode and while carrying, as Save and Load.

// File -> "Copy Move as E-mail Text": the text save of the game as it stands goes to the
// clipboard; like a save, GameSaved is recorded and quitting asks nothing.
void copyMoveAsText(Player& player, GameWindow& window);

// File -> "Load from Clipboard": the clipboard's text goes through the tolerant decoder
// and then the Load sequence, as a text save chosen with Load would.
void loadFromClipboard(Player& player, GameWindow& window);

// File -> "Send by E-mail...": a new message in the user's mail program, its subject
// naming the module and the game, the text save as its body, or the saved game as an
// attachment (written to the saved-games folder) when the text is too long for a mail
// link. Nothing is sent by the program. Without a mail program the text goes to the
// clipboard instead, and the user is told.
void sendByEmail(Player& player, GameWindow& window);

// "BRX move: <module>", with " - <game>" when the caption names a game.
std::string moveMailSubject(const Player& player, const std::string& caption);

}  // namespace brx
