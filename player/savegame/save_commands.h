#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "player/core/file_choice.h"

namespace brx {

struct Player;
class GameWindow;


// The writer's name rule: a three-letter extension becomes "kzs" (one reading "kzs" in any
// case stays as it is), any other name gets ".kzs" appended.
std::string savedGameName(const std::string& chosen);

// The bytes of a saved game of the present position: module identity, players, cards,
// terrain, units, and the playback record (pb.tmp) as it stands.
std::vector<uint8_t> savedGameBytes(const Player& player);
// A game that has left the program (a file, the clipboard, a mail): a later load of it,
// in any form, continues the turn's rolls.
void rememberSave(Player& player, std::span<const uint8_t> game);

// File -> Save -> "Normal" and "Internet Encoded" (refused by the command table in combat mode and while carrying): the save
// dialog, the name rule, the overwrite question, the file written whole before it replaces
// the old one; then GameSaved and the caption.
void saveNormal(Player& player, GameWindow& window);
void saveInternetEncoded(Player& player, GameWindow& window);

// File -> "Load" (refused as Save is): the open dialog, then as below.
void loadSavedGame(Player& player, GameWindow& window);
// Loads the file (binary or a text save found anywhere in a text), then, unless the file
// was refused for its number of units, sets the caption, identifies the players and
// repaints. Also the entry for a saved game named on the command line.
void loadSavedGame(Player& player, GameWindow& window, const std::string& path);

enum class LoadResult {
  Loaded,   // every block read
  Stopped,  // a message stopped it part way (10, 30, 31, 33); what was read stays
  Refused,  // another number of units (12): the game is unchanged
};

// The loader alone, without the dialog, the caption and the identification: checks and
// messages, the position, players and cards taken over, pb.tmp replaced by the file's
// record, the stacks rebuilt and repaired (with their message). The game is marked saved
// only when the load took something over: not for messages 30, 31, 12, or 10 before the
// header.
// `game`, when given, gets the game's binary bytes (a text save decoded) once it is loaded.
LoadResult runLoader(Player& player, const std::string& path, std::vector<uint8_t>* game = nullptr);

}  // namespace brx
