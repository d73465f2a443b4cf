#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brx {

struct Player;

// Record codes of the playback record (pb.tmp). Stored in files: do not change.
namespace record {
inline constexpr uint8_t MARKER = 0xFF;
inline constexpr uint8_t UNITS_REVEALED = 0xDE;
inline constexpr uint8_t UNITS_HIDDEN = 0xDF;
inline constexpr uint8_t STEP_SELECTED = 0xE0;
inline constexpr uint8_t FACE_RIGHT = 0xE1;
inline constexpr uint8_t FACE_LEFT = 0xE2;
inline constexpr uint8_t FACE_SIDE = 0xE3;
inline constexpr uint8_t FACE_CORNER = 0xE4;
inline constexpr uint8_t FACING_OFF = 0xE5;
inline constexpr uint8_t FACING_ON = 0xE6;
inline constexpr uint8_t CARD_SHOWN_RETURNED = 0xE7;
inline constexpr uint8_t CARD_RETURNED = 0xE8;
inline constexpr uint8_t CARD_PLACED = 0xE9;
inline constexpr uint8_t CARD_DISCARDED = 0xEA;
inline constexpr uint8_t CARD_GIVEN = 0xEB;
inline constexpr uint8_t CARD_SHOWN = 0xEC;
inline constexpr uint8_t CARD_DEALT = 0xED;
inline constexpr uint8_t DIE_ROLL = 0xEE;
inline constexpr uint8_t COMBAT_UNITS = 0xEF;
inline constexpr uint8_t MOVE_START = 0xF1;
inline constexpr uint8_t PLAIN_COMMENT = 0xF2;
inline constexpr uint8_t ALL_FACE_UP = 0xF3;
inline constexpr uint8_t ALL_FACE_DOWN = 0xF4;
inline constexpr uint8_t CARRIED_FACE_UP = 0xF5;
inline constexpr uint8_t CARRIED_FACE_DOWN = 0xF6;
inline constexpr uint8_t UNIT_LIST_END = 0xF7;
inline constexpr uint8_t MOVE_END = 0xF8;
inline constexpr uint8_t BLOCK_END = 0xF9;
inline constexpr uint8_t GAME_SAVED = 0xFD;
inline constexpr uint8_t ENCRYPTED_COMMENT = 0xFE;
}  // namespace record

// Appends the records of the player's actions to pb.tmp in the program folder. Each call
// builds its record and appends it in one open-write-close; a failed open shows message 4,
// a failed write message 8 once for every pair (two bytes, an odd last byte counting as
// one) that did not reach the file, and the game goes on. The recorder keeps no state of
// its own: the pickup cell, the last clicked cell, the flip flags and savedFlag live in
// GameState.
//
// Every append except appendRaw and the GameSaved marker clears savedFlag, even when the
// write fails: the action is in the game either way. While a replay runs nothing reaches
// the file (every call checks GameState::replayRunning) and savedFlag stays, but the move
// protocol still consumes its state (pickup cell, flip flags) as it would in play.
class PlaybackRecorder {
 public:
  explicit PlaybackRecorder(Player& player);

  std::string path() const;

  void appendMarker(uint8_t code);
  void appendMarkerWithValue(uint8_t code, uint8_t value);
  // The pending MoveStart of the carried stack, if any, is written and the pickup cell
  // cleared. Call before every unit-state command on the carried stack.
  void flushPendingMoveStart();
  // A click on a map hex while carrying, in movement mode: MoveStart when pending, else a
  // Waypoint.
  void recordClick(uint8_t col, uint8_t row);
  // Put-down in movement mode at (col, row): the pending MoveStart or a Waypoint for a
  // holding-row cell, the carried flip markers, MoveEnd.
  void recordPutDown(uint8_t col, uint8_t row);
  // One whole record built elsewhere (combat, die rolls, comments): one checked append that
  // clears savedFlag.
  void appendRecord(std::span<const uint8_t> bytes);
  // Bytes built by the card, die roll and comment actions; savedFlag stays as it is.
  void appendRaw(std::span<const uint8_t> bytes);

 private:
  void append(std::span<const uint8_t> bytes, bool clearsSaved);
  std::vector<uint8_t> moveStartBytes() const;

  Player& player_;
};

inline constexpr const char* PLAYBACK_FILE_NAME = "pb.tmp";

// "Reset Playback Recorder": refusal while carrying or in combat (message 22), the
// question, the file deleted, every unit's start-of-record state set from the present.
// Returns true when the record was reset.
bool resetPlaybackRecorder(Player& player);

}  // namespace brx
