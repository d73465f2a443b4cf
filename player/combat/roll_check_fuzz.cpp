// Any bytes as the received turn's record, checked against a fixed previous game: the
// check ends, keeps one entry per dice record, and a readable roll holds as many numbers
// as its record has dice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "player/combat/roll_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> previous{'g', 'a', 'm', 'e'};
  static const brx::TurnSeed seed = brx::turnSeedOf(previous);
  const brx::TurnRollsCheck check = brx::checkTurnRolls(seed, {data, size}, std::string("pw"));
  if (check.rolls.size() > size / 4 + 1) std::abort();
  for (const brx::RollCheck& roll : check.rolls) {
    const bool read = roll.result == brx::RollCheck::Result::Matches || roll.result == brx::RollCheck::Result::DoesNotMatch;
    if (read &&
        static_cast<int>(roll.recorded.size()) != roll.dice.dice)
      std::abort();
    if (roll.missingBefore < 0) std::abort();
  }
  return 0;
}
