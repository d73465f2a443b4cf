#pragma once

#include <functional>
#include <string>

namespace brx {

struct Player;
class GameWindow;

// File -> "Game History": the kept games of the present game, one line each (who moved,
// when, how many records, the first comment). "Replay" shows the chosen turn's record and
// then gives the present game back as it was; "Open" loads the chosen turn as Load does.
// `replay` runs the window's Replay move on the game as it then stands.
void runGameHistory(Player& player, GameWindow& window, const std::function<void()>& replay);

// The replay of a kept turn: the present game (position, players, cards, record, the
// turn's dice) is put aside, the turn is loaded, `replay` runs, and the present game comes
// back whole. False, after its message, when the turn could not be shown.
bool replayKeptTurn(Player& player, GameWindow& window, const std::string& path, const std::function<void()>& replay);

}  // namespace brx
