/*
 * Turns the 512 bytes of prefs.cfg into working settings and back. A load lays the file's bytes
 * over a block of defaults, and takeSettings then derives the typed fields from that block. A
 * refreshing save goes the other way: the fields are written into the block, and block and prompt
 * flags go to disk together. A changed field therefore reaches the file only when the block is
 * refreshed before the write. The facing settings take one more step, copied to GameState after a
 * load and fetched from it before a refreshing save.
 */
#include "player/core/preferences.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/module_model.h"
#include "platform/file_io.h"
#include "platform/small_file.h"
#include "player/core/player.h"
#include "player/core/program_files.h"

namespace brx {

namespace {

// Bytes 0..11 of a block without a file.
constexpr std::array<uint8_t, PREFS_SETTINGS_END> DEFAULT_SETTINGS = {20, 20, 1, 0, 2, 6, 0, 1, 0, 0, 0, 1};

// A value outside the range is replaced, not moved to the nearest limit: a dice count of 21
// becomes the default 2, not 20.
int inRangeOr(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

// Clamping comes before the cast because a bare cast wraps: 300 is stored as 255, not as 44.
uint8_t toByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The working settings from the block.
void takeSettings(Preferences& p) {
  const auto& b = p.block;
  const Preferences d;  // the member initialisers are the defaults
  // The delay byte counts only beside a non-zero speed: bytes 0, 90 give 20 and 20, while 1, 90
  // give 1 and 90.
  if (b[PREFS_REPLAY_SPEED] == 0) {
    p.replaySpeed = 20;
    p.replayDelay = 20;
  } else {
    p.replaySpeed = b[PREFS_REPLAY_SPEED];
    p.replayDelay = b[PREFS_REPLAY_DELAY];
  }
  p.reserved2 = b[PREFS_RESERVED_2];
  p.autoReplay = b[PREFS_AUTO_REPLAY] != 0;
  p.diceCount = inRangeOr(b[PREFS_DICE_COUNT], DICE_COUNT_MIN, DICE_COUNT_MAX, d.diceCount);
  p.diceSides = inRangeOr(b[PREFS_DICE_SIDES], DICE_SIDES_MIN, DICE_SIDES_MAX, d.diceSides);
  p.noDieRolls = b[PREFS_NO_DIE_ROLLS] != 0;
  p.commentBeforeDieRolls = b[PREFS_COMMENT_BEFORE_ROLLS] != 0;
  p.defineDieBeforeRoll = b[PREFS_DEFINE_DIE_BEFORE_ROLL] != 0;
  p.reserved9 = b[PREFS_RESERVED_9];
  p.facingColourIndex = inRangeOr(b[PREFS_FACING_COLOUR], 0, FACING_COLOUR_COUNT - 1, d.facingColourIndex);
  p.facingLines = b[PREFS_FACING_LINES] != 0;
}

}  // namespace

Preferences defaultPreferences() {
  Preferences p;
  std::copy(DEFAULT_SETTINGS.begin(), DEFAULT_SETTINGS.end(), p.block.begin());
  p.promptFlags.fill(1);
  takeSettings(p);
  return p;
}

Preferences decodePreferences(std::span<const uint8_t> bytes) {
  // Starting from the defaults is what fills the gaps of a short file: five bytes replace block
  // bytes 0 to 4, and byte 5 still says six sides.
  Preferences p = defaultPreferences();
  const size_t blockBytes = std::min(bytes.size(), PREFS_BLOCK_SIZE);
  std::copy_n(bytes.begin(), blockBytes, p.block.begin());
  // A file of 256 bytes or fewer skips this loop and keeps every prompt on; one of 300 bytes sets
  // flags 0 to 43.
  for (size_t i = PREFS_BLOCK_SIZE; i < std::min(bytes.size(), PREFS_FILE_SIZE); ++i)
    p.promptFlags[i - PREFS_BLOCK_SIZE] = bytes[i] != 0 ? 1 : 0;
  // The fields still hold the defaults here, so they must be derived again now that the file's
  // bytes are in the block.
  takeSettings(p);
  return p;
}

std::array<uint8_t, PREFS_FILE_SIZE> encodePreferences(const Preferences& prefs) {
  std::array<uint8_t, PREFS_FILE_SIZE> out{};
  std::copy(prefs.block.begin(), prefs.block.end(), out.begin());
  std::copy(prefs.promptFlags.begin(), prefs.promptFlags.end(), out.begin() + PREFS_BLOCK_SIZE);
  return out;
}

void refreshPreferenceBlock(Preferences& prefs) {
  auto& b = prefs.block;
  b[PREFS_REPLAY_SPEED] = toByte(prefs.replaySpeed);
  b[PREFS_REPLAY_DELAY] = toByte(prefs.replayDelay);
  b[PREFS_RESERVED_2] = prefs.reserved2;
  b[PREFS_AUTO_REPLAY] = prefs.autoReplay ? 1 : 0;
  b[PREFS_DICE_COUNT] = toByte(prefs.diceCount);
  b[PREFS_DICE_SIDES] = toByte(prefs.diceSides);
  b[PREFS_NO_DIE_ROLLS] = prefs.noDieRolls ? 1 : 0;
  b[PREFS_COMMENT_BEFORE_ROLLS] = prefs.commentBeforeDieRolls ? 1 : 0;
  b[PREFS_DEFINE_DIE_BEFORE_ROLL] = prefs.defineDieBeforeRoll ? 1 : 0;
  b[PREFS_RESERVED_9] = prefs.reserved9;
  b[PREFS_FACING_COLOUR] = toByte(prefs.facingColourIndex);
  b[PREFS_FACING_LINES] = prefs.facingLines ? 1 : 0;
}

std::string preferencesPath(const std::string& programFolder) {
  // An empty folder gives the bare file name, since a slash in front of it would point at the
  // root.
  if (programFolder.empty() || programFolder.back() == '/' || programFolder.back() == '\\')
    return programFolder + PREFS_FILE_NAME;
  return programFolder + '/' + PREFS_FILE_NAME;
}

Preferences loadPreferences(const std::string& programFolder) {
  // 512 bytes when sound; far more is not a prefs.cfg and is never read whole.
  const SmallFileRead read = readSmallFile(preferencesPath(programFolder), 64 * 1024);
  return read.bytes ? decodePreferences(*read.bytes) : defaultPreferences();
}

bool writePreferences(const Preferences& prefs, const std::string& programFolder) {
  const auto bytes = encodePreferences(prefs);
  return writeFileReplacing(preferencesPath(programFolder), bytes) == WriteResult::Ok;
}

void loadPreferences(Player& player) {
  player.prefs = loadPreferences(programFolder(player));
  applyFacingPreferences(player.prefs, player.state);
}

void applyFacingPreferences(const Preferences& prefs, GameState& state) {
  // Checked here as well as in decoding, because the field is a plain int that can change after
  // the load.
  const int index = prefs.facingColourIndex >= 0 && prefs.facingColourIndex < FACING_COLOUR_COUNT
                        ? prefs.facingColourIndex
                        : 0;
  state.facingColourIndex = static_cast<uint8_t>(index);
  state.facingColour = tableColour(index);
  state.facingLines = prefs.facingLines;
}

bool savePreferences(Player& player) {
  Preferences& prefs = player.prefs;
  // The live facing values must be fetched before the refresh, or the block would get the ones
  // from the last load or save.
  prefs.facingColourIndex = player.state.facingColourIndex;
  prefs.facingLines = player.state.facingLines;
  refreshPreferenceBlock(prefs);
  return writePreferences(prefs, programFolder(player));
}

bool savePromptFlags(Player& player) { return writePreferences(player.prefs, programFolder(player)); }

}  // namespace brx
