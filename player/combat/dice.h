#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "player/core/dice_turn.h"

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

// Fair dice: a roll is drawn from the turn's seed (player/core/dice_turn.h) at its place.
// Roll `index` (0-based) of a turn: each die drawn by rejection from 32-bit words of a
// keyed BLAKE2b stream, so that every side is exactly as likely as another.
std::vector<int> derivedRoll(const TurnSeed& seed, int index, DiceSettings dice);

// The roll at the turn's next place (the rolls recorded so far) with the player's dice
// definition. A roll that is shown and never recorded is drawn again the same.
std::vector<int> rollDice(Player& player);

// The player's dice definition (kept in the preferences).
DiceSettings diceSettings(const Player& player);

}  // namespace brx
