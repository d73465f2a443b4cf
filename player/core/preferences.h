#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace brx {

struct GameState;
struct Player;

// prefs.cfg in the program folder: exactly 512 bytes, the 256-byte block of settings
// followed by the 256 prompt flags (byte 256 + i is the flag of prompt i). The offsets are
// those of files already on users' disks: do not move them.
inline constexpr const char* PREFS_FILE_NAME = "prefs.cfg";
inline constexpr size_t PREFS_BLOCK_SIZE = 256;
inline constexpr size_t PREFS_FILE_SIZE = 512;

enum PrefsByte : size_t {
  PREFS_REPLAY_SPEED = 0,
  PREFS_REPLAY_DELAY = 1,
  PREFS_RESERVED_2 = 2,
  PREFS_AUTO_REPLAY = 3,
  PREFS_DICE_COUNT = 4,
  PREFS_DICE_SIDES = 5,
  PREFS_NO_DIE_ROLLS = 6,
  PREFS_COMMENT_BEFORE_ROLLS = 7,
  PREFS_DEFINE_DIE_BEFORE_ROLL = 8,
  PREFS_RESERVED_9 = 9,
  PREFS_FACING_COLOUR = 10,
  PREFS_FACING_LINES = 11,
  PREFS_SETTINGS_END = 12,  // bytes 12..255 are carried unchanged
};

// Ranges of the settings. A value read from the file outside its range takes the default:
// the dialogs never write such values, so they come from a damaged file, and a die of no
// sides cannot be rolled.
inline constexpr int REPLAY_SPEED_MIN = 1;
inline constexpr int REPLAY_SPEED_MAX = 255;
inline constexpr int REPLAY_DELAY_MIN = 0;
inline constexpr int REPLAY_DELAY_MAX = 255;
inline constexpr int DICE_COUNT_MIN = 1;
inline constexpr int DICE_COUNT_MAX = 20;
inline constexpr int DICE_SIDES_MIN = 2;
inline constexpr int DICE_SIDES_MAX = 100;
inline constexpr int FACING_COLOUR_COUNT = 16;

// The settings block as read (kept as it stands until a save refreshes bytes 0..11), the
// prompt flags, and the working settings taken from the block at start-up. The facing
// settings are live in GameState (facingColourIndex, facingColour, facingLines); the two
// copies here are what was read and what the next refreshing save writes.
struct Preferences {
  std::array<uint8_t, 256> block{};
  std::array<uint8_t, 256> promptFlags{};  // 1 = show the prompt, 0 = it was switched off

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

// What the program uses when there is no prefs.cfg: the defaults, every prompt on, and a
// block that holds them.
Preferences defaultPreferences();

// The preferences in the bytes of a prefs.cfg. A short file gives what it has: each byte
// that is missing takes its default (prompt flags: on); bytes past 512 are ignored. A
// replay speed of 0 makes speed and delay 20; a flag byte other than 0 is on; settings
// outside their ranges take their defaults. The block keeps the bytes as they were read.
Preferences decodePreferences(std::span<const uint8_t> bytes);

// The 512 bytes of prefs.cfg: the block as it stands, then the prompt flags.
std::array<uint8_t, PREFS_FILE_SIZE> encodePreferences(const Preferences& prefs);

// Bytes 0..11 of the block from the working settings; bytes 2 and 9 from the reserved
// values read at start-up.
void refreshPreferenceBlock(Preferences& prefs);

std::string preferencesPath(const std::string& programFolder);

// Reads prefs.cfg from the folder; the defaults when it is missing or unreadable. Nothing
// is written.
Preferences loadPreferences(const std::string& programFolder);

// Writes prefs.cfg from the block and the flags as they stand. The file is replaced only
// by a complete new one, so a failed write leaves the old file as it was; false then.
bool writePreferences(const Preferences& prefs, const std::string& programFolder);

// The player's side: its program folder (GameState::programFolder, else the host's).

// Start-up: reads prefs.cfg into player.prefs and puts the facing settings into GameState.
void loadPreferences(Player& player);

// The facing colour of GameState becomes the colour table entry of the preference
// (an index outside the table is 0), the facing line flag the preference's.
void applyFacingPreferences(const Preferences& prefs, GameState& state);

// The save of OK in Preferences and of "Change Facing Color": the block is refreshed from
// the current settings (the facing ones from GameState), then written with the flags.
// Silent on failure: the settings stay in force for this run.
bool savePreferences(Player& player);

// The save of the Information dialog and of "Turn all prompts on": the block unchanged, so
// settings changed since the last refresh are not saved by it.
bool savePromptFlags(Player& player);

}  // namespace brx
