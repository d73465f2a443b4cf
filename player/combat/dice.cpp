#include "player/combat/dice.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "player/core/player.h"
#include "player/core/playback_recorder.h"

namespace brx {

namespace {

constexpr int WRAP_WIDTH = 53;
constexpr std::string_view ROLL_PREFIX = "Die Roll: ";
constexpr std::string_view LINE_BREAK = "\r\n";
// Separates the dice stream from any other use of the same seed. Part of every recorded
// roll's derivation: changing it breaks `brx verify` for games already played.
constexpr std::string_view DICE_CONTEXT = "BRX dice v1";

void putWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::string rollText(std::span<const int> values, RollWrap wrap) {
  std::string out(ROLL_PREFIX);
  // Characters since the last break, without the prefix or the number that opens a new line. With
  // "100, " at 5 each, the tenth number makes 50: the button's rule tests 55 and breaks before it,
  // the combat rule breaks before the eleventh.
  int line = 0;
  for (size_t j = 0; j < values.size(); ++j) {
    std::string t = std::to_string(values[j]);
    if (j + 1 < values.size()) t += ", ";
    const int length = static_cast<int>(t.size());
    line += length;
    // The button's rule looks one number ahead of the count it has just made.
    const bool wrapHere = wrap == RollWrap::Button ? line + length > WRAP_WIDTH : line > WRAP_WIDTH;
    if (wrapHere) {
      out += LINE_BREAK;
      line = 0;
    }
    out += t;
  }
  if (wrap == RollWrap::Button) out += LINE_BREAK;
  return out;
}

std::vector<int> derivedRoll(const TurnSeed& seed, int index, DiceSettings dice) {
  // A negative count gives an empty roll, and sides below 1 count as 1, so the remainders below
  // never divide by zero.
  const int count = std::clamp(dice.dice, 0, 1000);
  const auto sides = static_cast<uint32_t>(std::max(dice.sides, 1));
  // The largest multiple of `sides` that 32 bits hold: words at or above it are thrown away.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % sides);
  std::vector<int> values;
  values.reserve(static_cast<size_t>(count));
  std::array<uint8_t, crypto_generichash_BYTES_MAX> block{};
  // Starts as used up, so the first pass fills the block; each block gives 16 words before the
  // next is hashed.
  size_t used = block.size();
  for (uint32_t blockNumber = 0; static_cast<int>(values.size()) < count;) {
    if (used == block.size()) {
      std::vector<uint8_t> message(DICE_CONTEXT.begin(), DICE_CONTEXT.end());
      putWord(message, static_cast<uint32_t>(index));
      putWord(message, static_cast<uint32_t>(dice.dice));
      putWord(message, static_cast<uint32_t>(dice.sides));
      putWord(message, blockNumber++);
      crypto_generichash(block.data(), block.size(), message.data(), message.size(), seed.data(), seed.size());
      used = 0;
    }
    uint32_t word = 0;
    std::memcpy(&word, block.data() + used, sizeof word);
    used += sizeof word;
    // With 6 sides the limit is 4294967292: the four words from there up would favour faces 1 to
    // 4, so they are skipped.
    if (word < limit) values.push_back(static_cast<int>(word % sides) + 1);
  }
  return values;
}

DiceSettings diceSettings(const Player& player) { return {player.prefs.diceCount, player.prefs.diceSides}; }

std::vector<int> rollDice(Player& player) {
  const TurnSeed seed = currentTurnSeed(player);
  return derivedRoll(seed, rollsRecorded(player) + player.turnRollOffset, diceSettings(player));
}

}  // namespace brx
