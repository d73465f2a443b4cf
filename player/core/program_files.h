#pragma once

#include <string>

namespace brx {

struct Player;

inline constexpr const char* PLAYBACK_FILE_NAME = "pb.tmp";

// The player's program folder, ending in a separator: GameState::programFolder once
// start-up has set it, else the host's. Every file of the folder is named from here.
std::string programFolder(const Player& player);

// The playback record, pb.tmp in the program folder.
std::string playbackPath(const Player& player);

}  // namespace brx
