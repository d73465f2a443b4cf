#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brx {

struct Player;

// How a game came into the history: written by this player, or loaded from another.
enum class HistoryEvent { Saved, Loaded };

// One kept game, as the folder's index lists it.
struct HistoryEntry {
  int number = 0;  // 1.. in the order the games were kept
  HistoryEvent event = HistoryEvent::Saved;
  int64_t when = 0;   // seconds since 1970 (UTC)
  std::string mover;  // who made the move the game ends with ("" when nobody is known)
  std::string hash;   // of the game's bytes, in hex
  std::string path;   // the kept game
};

inline constexpr const char* HISTORY_FOLDER = "History";
inline constexpr const char* HISTORY_INDEX = "history.txt";

// The folder of the present game's history, ending in a separator: the program folder's
// "History/" and a name made of the module's title and identity and the players' names.
// The name keeps only letters, digits, blanks, '-' and '_', so no name leads elsewhere.
std::string historyFolderOf(const Player& player);

// Keeps `game` (the bytes of a saved game) in the present game's history unless that very
// file is there already. Costs one write of the game and one line of the index. A history
// that cannot be written is told in a box and never stops the save or load. A load of one of
// the player's own saves (Player::loadedOwnSave) is kept as saved, his move.
void keepInHistory(Player& player, std::span<const uint8_t> game, HistoryEvent event);

// The index of a history folder, in order; lines that do not read are left out.
std::vector<HistoryEntry> readHistory(const std::string& folder);
// The same from the index's bytes: every entry's path is `folder` and a bare file name.
std::vector<HistoryEntry> parseHistoryIndex(std::string_view text, const std::string& folder);

// "saved" / "loaded".
const char* historyEventName(HistoryEvent event);

}  // namespace brx
