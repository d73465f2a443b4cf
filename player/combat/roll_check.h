#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/module_model.h"
#include "player/combat/dice.h"

namespace brx {

// The check of a received turn's rolls against what the turn started from. Every roll of a
// turn is derived from the seed of that game and the roll's place in the turn (dice.h), so
// the opponent, who sent the game, can recompute each one. It proves that every roll in the
// record is the one the program drew at its place, and tells when rolls before one are
// missing. It cannot show rolls the roller saw ahead (rolled and then reloaded), the last
// rolls of a turn dropped, or a roll moved to another combat by the records before it.

struct RollCheck {
  enum class Result {
    Matches,
    DoesNotMatch,
    NotARoll,  // a plain text that does not read as a roll of its record's dice
    Sealed,    // an encrypted roll that no given password opens
  };
  Result result = Result::Matches;
  DiceSettings dice;
  std::vector<int> recorded;  // as the record's text has them
  std::vector<int> expected;  // the roll drawn at this place of the sequence
  int index = 0;              // the roll's place in the turn, from 0
  int missingBefore = 0;      // rolls drawn before this one that are not in the record
  int record = 0;             // the number of its dice record in the turn's records, from 1
  std::string problem;        // what is wrong with a NotARoll
};

// A comment that reads like a die roll without being one: typed, not drawn.
struct RollLookalike {
  int record = 0;
  std::string text;
};

struct TurnRollsCheck {
  std::vector<RollCheck> rolls;
  std::vector<RollLookalike> lookalikes;
  // No roll fails: none does not match, none cannot be read, none is missing before one.
  bool noneFails() const;
  // Some roll could not be checked (Sealed).
  bool someUnchecked() const;
};

// The rolls of a turn's records (GameSaved markers left out, playOfRecord) checked against
// the turn's seed. Encrypted rolls are opened with `password` when one is given.
TurnRollsCheck checkTurnRolls(const TurnSeed& seed, std::span<const uint8_t> turnRecord,
                              const std::optional<std::string>& password = std::nullopt);

// The numbers of the roll in a roll or combat text, when the text holds the roll of `dice`
// exactly as the program writes it ("Die Roll: " at the start of a line, `dice.dice`
// numbers of 1..sides with the program's separators and line breaks); else what is wrong.
struct RollTextRead {
  std::optional<std::vector<int>> numbers;
  std::string problem;
};
RollTextRead readRollText(const std::string& text, DiceSettings dice);

// How a received game's record stands to the game its player was sent.
enum class TurnStart {
  ContinuesRecord,   // same start-of-record state, and its record begins with the sent one
  ResetAtTurnStart,  // its record starts from the sent game's position: reset when the turn began
  RecordDiffers,     // same start-of-record state, but the records part before the turn
  StartDiffers,      // it starts neither where the sent record starts nor where it ends
};
struct TurnSplit {
  TurnStart start = TurnStart::ContinuesRecord;
  std::vector<uint8_t> turnRecord;  // the received records of the turn, without GameSaved
  int recordsBefore = 0;            // the sent game's records that the received one continues
  int commonRecords = 0;            // RecordDiffers: the records both have before they part
};
// `sentRecord` and `receivedRecord` are whole records; the units are 1..N as saved.
TurnSplit splitTurn(std::span<const uint8_t> sentRecord, std::span<const UnitState> sentUnits,
                    std::span<const uint8_t> receivedRecord, std::span<const UnitState> receivedUnits);

}  // namespace brx
