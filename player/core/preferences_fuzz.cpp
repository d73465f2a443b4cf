// Any bytes as prefs.cfg: the settings always land in their ranges, and what is written
// back reads as the same preferences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "player/core/preferences.h"

namespace {

// The raw block is compared as well as the decoded settings, so a round trip must also keep the
// bytes that no setting is read from.
bool sameSettings(const brx::Preferences& a, const brx::Preferences& b) {
  return a.block == b.block && a.promptFlags == b.promptFlags && a.replaySpeed == b.replaySpeed &&
         a.replayDelay == b.replayDelay && a.autoReplay == b.autoReplay && a.diceCount == b.diceCount &&
         a.diceSides == b.diceSides && a.noDieRolls == b.noDieRolls &&
         a.commentBeforeDieRolls == b.commentBeforeDieRolls && a.defineDieBeforeRoll == b.defineDieBeforeRoll &&
         a.facingColourIndex == b.facingColourIndex && a.facingLines == b.facingLines &&
         a.reserved2 == b.reserved2 && a.reserved9 == b.reserved9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brx;
  const Preferences read = decodePreferences({data, size});
  // Aborting is how a broken rule reaches the fuzzer, which then reports the input that led to it.
  if (read.replaySpeed < REPLAY_SPEED_MIN || read.replaySpeed > REPLAY_SPEED_MAX) std::abort();
  if (read.replayDelay < REPLAY_DELAY_MIN || read.replayDelay > REPLAY_DELAY_MAX) std::abort();
  if (read.diceCount < DICE_COUNT_MIN || read.diceCount > DICE_COUNT_MAX) std::abort();
  if (read.diceSides < DICE_SIDES_MIN || read.diceSides > DICE_SIDES_MAX) std::abort();
  // The index range is half open: the count itself is already outside.
  if (read.facingColourIndex < 0 || read.facingColourIndex >= FACING_COLOUR_COUNT) std::abort();
  for (const uint8_t flag : read.promptFlags)
    if (flag > 1) std::abort();

  // The block is encoded here as decoding left it, with no refresh first. It must decode to the
  // same settings even where a byte was out of range and its setting took a default.
  const auto bytes = encodePreferences(read);
  if (!sameSettings(decodePreferences(bytes), read)) std::abort();
  // A refreshed block holds the working settings, and reads back as them.
  Preferences refreshed = read;
  // The refresh may rewrite block bytes, so the result is compared with the refreshed copy and not
  // with what was first read.
  refreshPreferenceBlock(refreshed);
  if (!sameSettings(decodePreferences(encodePreferences(refreshed)), refreshed)) std::abort();
  return 0;
}
