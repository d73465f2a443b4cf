#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"

namespace brx {

struct Player;

// Appends the records of the player's actions to pb.tmp in the program folder. Each call
// builds its records as PlaybackItems, lays them out with encodeRecord (the table the
// reader reads) and appends them in one open-write-close; a failed open shows message 4,
// a failed or short write message 8, once per record, and the game goes on. A record that
// did not reach the file whole is cut back off, so every later record still reads. While
// pb.tmp holds another game's moves that could not be deleted (Player::playbackStale),
// nothing is appended: the user has been told once. The recorder keeps no state of
// its own: the pickup cell, the last clicked cell, the flip flags and savedFlag live in
// GameState.
//
// Every append except the GameSaved marker clears savedFlag, even when the write fails:
// the action is in the game either way, and a card, a die roll or a comment lives only in
// the next saved game, so Quit must ask again. While a replay runs nothing reaches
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
  // One CombatUnits record of `units` in their order (combat's recordCombatUnits picks
  // them and stamps the declarations).
  void recordCombatUnits(std::span<const uint16_t> units);
  // The records of a card, die roll or comment action (a DieRoll and its PlainComment go
  // in one call).
  void appendAction(std::span<const PlaybackItem> items);
  void appendAction(const PlaybackItem& item);

 private:
  // `keepsRolls`: the bytes hold a roll, so a failed append keeps them for the next one.
  void append(std::span<const uint8_t> bytes, bool clearsSaved, bool keepsRolls = false);
  // The carried stack's MoveStart with the point (col, row); the pickup cell is cleared.
  void putMoveStart(std::vector<uint8_t>& out, uint8_t col, uint8_t row);

  Player& player_;
};

// A record with nothing to replay or report: no bytes, or only GameSaved markers.
bool recordHoldsNothing(std::span<const uint8_t> record);
// The DieRoll records of a record.
int rollRecordsIn(std::span<const uint8_t> record);
// The rolls the turn's record holds: pb.tmp and the records still unwritten.
int rollsRecorded(const Player& player);

// "Reset Playback Recorder" (the command table refuses it while carrying or in combat):
// the question, then startRecordHere. Returns true when the record was reset.
bool resetPlaybackRecorder(Player& player);
// The record starts from the position as it stands: the file deleted, every unit's
// start-of-record state set from the present. The turn's rolls go on counting from the
// rolls the deleted record held, so a reset never draws a roll again.
void startRecordHere(Player& player);

}  // namespace brx
