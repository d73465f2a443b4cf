#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "player/core/player.h"

namespace brx::bench {

// A player on the largest module with a game of it in a folder of its own: every unit in
// (1, 1), a playback record of 1 MB in pb.tmp, the saved game's bytes and the game saved
// both ways, binary and as the e-mail text.
struct MaxGame {
  std::string folder;  // with a trailing '/'
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Player> player;
  std::vector<uint8_t> playback;
  std::vector<uint8_t> saved;
  std::string text;
  std::string gamePath;  // folder + "max.kzs"
  std::string textPath;  // folder + "max.txt"
};

// Made once per process in a temporary folder labelled `name`, removed at exit.
MaxGame& maxGame(const std::string& name);

}  // namespace brx::bench
