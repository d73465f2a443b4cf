#include "player/core/playback_recorder.h"

#include <filesystem>
#include <system_error>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/playback/playback_reader.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr std::string_view RESET_QUESTION =
    "This will erase the playback record up to this point. Are you sure you want to do this?";

PlaybackItem marker(uint8_t code) {
  PlaybackItem item;
  item.code = code;
  return item;
}

PlaybackItem cellPair(uint8_t col, uint8_t row) {
  PlaybackItem item;
  item.kind = PlaybackItem::Kind::Waypoint;
  item.col = col;
  item.row = row;
  return item;
}

// Follows a stack from its head; a damaged link cycle ends after unitCount units.
template <typename F>
void forEachInStack(Module& module, int head, F&& f) {
  for (int n = head, seen = 0; module.isUnit(n) && seen < module.unitCount; ++seen) {
    const int current = n;
    UnitRecord& unit = module.unit(current);
    // Read before f runs, so f may relink the unit without derailing the walk.
    n = unit.next;
    f(current, unit);
  }
}

}  // namespace

PlaybackRecorder::PlaybackRecorder(Player& player) : player_(player) {}

std::string PlaybackRecorder::path() const { return playbackPath(player_); }

void PlaybackRecorder::append(std::span<const uint8_t> bytes, bool clearsSaved, bool keepsRolls) {
  if (player_.state.replayRunning || bytes.empty()) return;
  if (clearsSaved) player_.state.savedFlag = false;
  if (player_.playbackStale) return;
  // Records left over from a failed append go first, so the record keeps their order.
  std::vector<uint8_t>& unwritten = player_.unwrittenRecords;
  const bool behindUnwritten = !unwritten.empty();
  unwritten.insert(unwritten.end(), bytes.begin(), bytes.end());
  const WriteResult result = appendToFile(path(), unwritten);
  // The file layer cuts a failed record back off, so the whole record is lost: one message.
  if (result == WriteResult::OpenFailed) showMessage(player_, MSG_COULD_NOT_OPEN);
  if (result == WriteResult::WriteFailed) showMessage(player_, MSG_WRITE_ERROR);
  // A roll must stay in the turn's stream: its records wait for the next append.
  if (result == WriteResult::Ok || !(keepsRolls || behindUnwritten)) unwritten.clear();
}

void PlaybackRecorder::appendMarker(uint8_t code) {
  std::vector<uint8_t> out;
  encodeRecord(marker(code), out);
  // The save has already set savedFlag; its own marker must not undo that.
  append(out, code != record::GAME_SAVED);
}

void PlaybackRecorder::appendMarkerWithValue(uint8_t code, uint8_t value) {
  PlaybackItem item = marker(code);
  item.values = {value, 0};
  std::vector<uint8_t> out;
  encodeRecord(item, out);
  append(out, true);
}

// Needs a carried stack, since the start cell is read from its first unit; the callers test
// carriedHead beforehand.
void PlaybackRecorder::putMoveStart(std::vector<uint8_t>& out, uint8_t col, uint8_t row) {
  Module& m = player_.module;
  GameState& s = player_.state;
  PlaybackItem item = marker(record::MOVE_START);
  item.kind = PlaybackItem::Kind::MoveStart;
  forEachInStack(m, s.carriedHead, [&](int n, const UnitRecord&) { item.units.push_back(n); });
  // The first carried unit still stands, in its record, on the cell it was lifted from.
  const UnitRecord& first = m.unit(s.carriedHead);
  item.startCol = first.posCol;
  item.startRow = first.posRow;
  item.col = col;
  item.row = row;
  encodeRecord(item, out);
  // A zero column means nothing is pending, so a move gets one MoveStart at most. It is cleared
  // even if append then drops or loses the bytes.
  s.pickupCol = 0;
  s.pickupRow = 0;
}

void PlaybackRecorder::flushPendingMoveStart() {
  GameState& s = player_.state;
  if (s.pickupCol == 0 || s.carriedHead == 0) return;
  std::vector<uint8_t> out;
  // No click supplies a point here, so the selected cell stands in for it.
  putMoveStart(out, s.selCol, s.selRow);
  append(out, true);
}

void PlaybackRecorder::recordClick(uint8_t col, uint8_t row) {
  GameState& s = player_.state;
  if (s.carriedHead == 0) return;
  std::vector<uint8_t> out;
  if (s.pickupCol != 0)
    putMoveStart(out, col, row);
  else
    encodeRecord(cellPair(col, row), out);
  append(out, true);
}

void PlaybackRecorder::recordPutDown(uint8_t col, uint8_t row) {
  GameState& s = player_.state;
  std::vector<uint8_t> out;
  // A forcepool is reached without a map click, so the put-down is the move's only mark
  // of it.
  if (row == player_.module.hexes.holdingRow() && s.carriedHead != 0) {
    if (s.pickupCol != 0)
      putMoveStart(out, col, row);
    else
      encodeRecord(cellPair(col, row), out);
  }
  // The flip markers must precede MoveEnd to belong to this move. The flags are then cleared, or
  // the next put-down would write them again.
  if (s.flippedUp) encodeRecord(marker(record::CARRIED_FACE_UP), out);
  if (s.flippedDown) encodeRecord(marker(record::CARRIED_FACE_DOWN), out);
  s.flippedUp = false;
  s.flippedDown = false;
  encodeRecord(marker(record::MOVE_END), out);
  // Point, flips and MoveEnd go out in one append, so a failed write loses them together and
  // leaves no half put-down.
  append(out, true);
}

void PlaybackRecorder::recordCombatUnits(std::span<const uint16_t> units) {
  PlaybackItem item = marker(record::COMBAT_UNITS);
  item.units.assign(units.begin(), units.end());
  std::vector<uint8_t> out;
  encodeRecord(item, out);
  append(out, true);
}

void PlaybackRecorder::appendAction(std::span<const PlaybackItem> items) {
  std::vector<uint8_t> out;
  bool holdsRoll = false;
  for (const PlaybackItem& item : items) {
    encodeRecord(item, out);
    holdsRoll = holdsRoll || item.kind == PlaybackItem::Kind::DieRoll;
  }
  // The action is part of the move: Quit must ask again, or the move is lost.
  append(out, true, holdsRoll);
}

void PlaybackRecorder::appendAction(const PlaybackItem& item) { appendAction(std::span<const PlaybackItem>(&item, 1)); }

bool recordHoldsNothing(std::span<const uint8_t> record) {
  PlaybackReader reader(record);
  for (PlaybackItem item; reader.next(item);)
    if (item.kind != PlaybackItem::Kind::GameSaved) return false;
  return true;
}

int rollRecordsIn(std::span<const uint8_t> record) {
  int rolls = 0;
  PlaybackReader reader(record);
  for (PlaybackItem item; reader.next(item);) rolls += item.kind == PlaybackItem::Kind::DieRoll;
  return rolls;
}

int rollsRecorded(const Player& player) {
  int rolls = rollRecordsIn(player.unwrittenRecords);
  if (!player.playbackStale)
    if (const std::optional<std::vector<uint8_t>> record = readFile(playbackPath(player))) rolls += rollRecordsIn(*record);
  return rolls;
}

bool resetPlaybackRecorder(Player& player) {
  if (player.host.messageBox(RESET_QUESTION, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return false;
  startRecordHere(player);
  return true;
}

void startRecordHere(Player& player) {
  // The rolls already made keep their places: a reset never draws them again.
  player.turnRollOffset += rollsRecorded(player);
  player.unwrittenRecords.clear();
  removeFile(PlaybackRecorder(player).path());
  Module& m = player.module;
  for (int n = 1; n <= m.unitCount; ++n) {
    UnitRecord& u = m.unit(n);
    u.startCol = u.posCol;
    u.startRow = u.posRow;
    u.startNext = u.next;
    u.startFacing = u.facing;
    u.startStep = u.step;
    u.visibility = static_cast<uint8_t>((u.visibility & 0x0F) << 4 | (u.visibility & 0x0F));
  }
}

}  // namespace brx
