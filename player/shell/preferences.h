#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brx {

// prefs.cfg: the 256-byte block of settings followed by the 256 prompt flags.
struct Preferences {
  std::array<uint8_t, 256> block{};
  std::array<uint8_t, 256> promptFlags{};

  // Working settings taken from the block at start-up.
  int replaySpeed = 20;
  int replayDelay = 20;
  bool autoReplay = false;
  int diceCount = 2;
  int diceSides = 6;
  bool noDieRolls = false;
  bool commentBeforeDieRolls = true;
  bool defineDieBeforeRoll = false;
  int facingColourIndex = 0;
  bool facingLines = true;
  uint8_t reserved2 = 1;  // carried unchanged
  uint8_t reserved9 = 0;
};

}  // namespace brx
