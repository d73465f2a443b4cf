#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brx {

struct Player;

// One dice definition: how many dice, how many sides each.
struct DiceSettings {
  int dice = 2;
  int sides = 6;
};

// The two wrapping rules of a roll text, which starts with "Die Roll: " either way. The
// DIE ROLL button's text ends with CR LF; inside a combat report the text follows a line
// break of the report, which adds the closing one.
enum class RollWrap { Button, Combat };

// "Die Roll: 3, 5" with the rule's line breaks (CR LF) between numbers; a number is never
// split.
std::string rollText(std::span<const int> values, RollWrap wrap);

// Fair dice. Every roll of a turn is derived from a hash of the saved game loaded at the
// start of the turn, the roll's index in the turn and the dice definition, so that the
// opponent can recompute each recorded roll and a reload brings back the same rolls.
using TurnSeed = std::array<uint8_t, 32>;

// BLAKE2b-256 of the loaded game's bytes.
TurnSeed turnSeedOf(std::span<const uint8_t> loadedGame);
// Roll `index` (0-based) of a turn: each die drawn by rejection from 32-bit words of a
// keyed BLAKE2b stream, so that every side is exactly as likely as another.
std::vector<int> derivedRoll(const TurnSeed& seed, int index, DiceSettings dice);

// The seed of the running turn: from Player::turnGame, or, before any game was loaded, from
// the module file and the clock (such rolls cannot be checked by anybody).
TurnSeed currentTurnSeed(Player& player);
// The next roll of the turn with the player's dice definition; counts it.
std::vector<int> rollDice(Player& player);

// The player's dice definition (kept in the preferences).
DiceSettings diceSettings(const Player& player);

}  // namespace brx
