// Any bytes as a previous game and the turn's record received after it:
//   byte 0       the seed's source: even, a saved game (gameSeedOf); odd, a module file
//   bytes 1..2   the previous game's length (high byte first), cut to what follows
//   bytes 3..4   where the previous game's record starts (a saved game only)
//   then the previous game, then the received record.
// The check ends and keeps one entry per dice record; a readable roll holds as many numbers
// as its record has dice; rolls take increasing places, a gap only before a match; and a
// roll said to match is the roll drawn at its place, one said not to match is not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "player/combat/roll_check.h"

namespace {

constexpr size_t HEADER = 5;

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < HEADER) return 0;
  const std::span<const uint8_t> input(data, size);
  const size_t previousSize = std::min<size_t>((size_t{data[1]} << 8) | data[2], size - HEADER);
  const size_t recordAt = (size_t{data[3]} << 8) | data[4];
  const std::span<const uint8_t> previous = input.subspan(HEADER, previousSize);
  const std::span<const uint8_t> received = input.subspan(HEADER + previousSize);
  const brx::TurnSeed seed = (data[0] & 1) ? brx::moduleSeedOf(previous) : brx::gameSeedOf(previous, recordAt);

  using Result = brx::RollCheck::Result;
  const brx::TurnRollsCheck check = brx::checkTurnRolls(seed, received, std::string("pw"));
  // A dice record takes at least 4 bytes.
  require(check.rolls.size() <= received.size() / 4 + 1);
  int lastIndex = -1;
  for (const brx::RollCheck& roll : check.rolls) {
    require(roll.missingBefore >= 0);
    require(roll.missingBefore == 0 || roll.result == Result::Matches);
    require(roll.index == lastIndex + 1 + roll.missingBefore);
    lastIndex = roll.index;
    if (roll.result == Result::Matches || roll.result == Result::DoesNotMatch)
      require(static_cast<int>(roll.recorded.size()) == roll.dice.dice);
    if (roll.result == Result::Matches)
      require(roll.recorded == brx::derivedRoll(seed, roll.index, roll.dice) && roll.expected == roll.recorded);
    if (roll.result == Result::DoesNotMatch)
      require(roll.expected == brx::derivedRoll(seed, roll.index, roll.dice) && roll.expected != roll.recorded);
  }
  return 0;
}
