/*
 * Names the playback record by joining the fixed file name to the program folder, with no
 * separator added.
 */
#include "player/core/program_files.h"

#include "player/core/player.h"

namespace brx {

std::string programFolder(const Player& player) {
  return player.state.programFolder.empty() ? player.host.programFolder() : player.state.programFolder;
}

std::string playbackPath(const Player& player) { return programFolder(player) + PLAYBACK_FILE_NAME; }

}  // namespace brx
