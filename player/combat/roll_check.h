#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/combat/dice.h"

namespace brx {

// The check of a received turn's rolls against the saved game its player loaded first.
// Every roll of a turn is derived from that game and the roll's index in the turn
// (dice.h), so the opponent, who sent the game, can recompute each one. It proves that the
// rolls in the record are the ones the program drew, in order, and whether some were drawn
// and left out; it cannot show which attack a player chose to spend a roll on.

struct RollCheck {
  enum class Result {
    Matches,
    DoesNotMatch,
    Unreadable,  // an encrypted roll without its password, or a text without its numbers
  };
  Result result = Result::Matches;
  DiceSettings dice;
  std::vector<int> recorded;  // as the record's text has them
  std::vector<int> expected;  // the roll drawn at this place of the sequence
  int index = 0;              // the roll's place in the turn, from 0
  int missingBefore = 0;      // rolls drawn before this one that are not in the record
};

struct TurnRollsCheck {
  // The received record does not begin with the previous game's record: the recorder was
  // reset, or the turn was not played from that game.
  bool recordRestarted = false;
  std::vector<RollCheck> rolls;
  bool allMatch() const;
};

// The rolls of `receivedRecord` after the part it has in common with `previousRecord`,
// checked against `previousGame` (the saved game's bytes as the player loads them).
// Encrypted rolls are opened with `password` when one is given.
TurnRollsCheck checkTurnRolls(std::span<const uint8_t> previousGame, std::span<const uint8_t> previousRecord,
                              std::span<const uint8_t> receivedRecord,
                              const std::optional<std::string>& password = std::nullopt);

// The numbers after "Die Roll: " in a roll or combat text: `count` numbers separated by
// ", " and line breaks. Nothing when the text holds no such roll.
std::optional<std::vector<int>> rollNumbersOf(const std::string& text, int count);

}  // namespace brx
