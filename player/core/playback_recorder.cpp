#include "player/core/playback_recorder.h"

#include <filesystem>
#include <system_error>

#include "common/byte_codec.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr std::string_view RESET_QUESTION =
    "This will erase the playback record up to this point. Are you sure you want to do this?";

void putUnit(std::vector<uint8_t>& out, int unit) {
  uint8_t pair[2];
  encode255(unit, pair);
  out.push_back(pair[0]);
  out.push_back(pair[1]);
}

void putMarker(std::vector<uint8_t>& out, uint8_t code) {
  out.push_back(record::MARKER);
  out.push_back(code);
}

void putCell(std::vector<uint8_t>& out, uint8_t col, uint8_t row) {
  out.push_back(col);
  out.push_back(row);
}

}  // namespace

PlaybackRecorder::PlaybackRecorder(Player& player) : player_(player) {}

std::string PlaybackRecorder::path() const { return playbackPath(player_); }

void PlaybackRecorder::append(std::span<const uint8_t> bytes, bool clearsSaved) {
  if (player_.state.replayRunning || bytes.empty()) return;
  if (clearsSaved) player_.state.savedFlag = false;
  if (player_.playbackStale) return;
  const std::string file = path();
  const WriteResult result = appendToFile(file, bytes);
  // The file layer cuts a failed record back off, so the whole record is lost: one message.
  if (result == WriteResult::OpenFailed) showMessage(player_, MSG_COULD_NOT_OPEN);
  if (result == WriteResult::WriteFailed) showMessage(player_, MSG_WRITE_ERROR);
}

void PlaybackRecorder::appendMarker(uint8_t code) {
  const uint8_t bytes[] = {record::MARKER, code};
  // The save has already set savedFlag; its own marker must not undo that.
  append(bytes, code != record::GAME_SAVED);
}

void PlaybackRecorder::appendMarkerWithValue(uint8_t code, uint8_t value) {
  const uint8_t bytes[] = {record::MARKER, code, value, 0};
  append(bytes, true);
}

std::vector<uint8_t> PlaybackRecorder::moveStartBytes() const {
  Module& m = player_.module;
  const GameState& s = player_.state;
  std::vector<uint8_t> out;
  putMarker(out, record::MOVE_START);
  // A damaged link cycle ends after unitCount units.
  for (int n = s.carriedHead, seen = 0; m.isUnit(n) && seen < m.unitCount; n = m.unit(n).next, ++seen) putUnit(out, n);
  putMarker(out, record::UNIT_LIST_END);
  // The first carried unit still stands, in its record, on the cell it was lifted from.
  const UnitRecord& first = m.unit(s.carriedHead);
  putCell(out, first.posCol, first.posRow);
  return out;
}

void PlaybackRecorder::flushPendingMoveStart() {
  GameState& s = player_.state;
  if (s.pickupCol == 0 || s.carriedHead == 0) return;
  std::vector<uint8_t> out = moveStartBytes();
  putCell(out, s.selCol, s.selRow);
  s.pickupCol = 0;
  s.pickupRow = 0;
  append(out, true);
}

void PlaybackRecorder::recordClick(uint8_t col, uint8_t row) {
  GameState& s = player_.state;
  if (s.carriedHead == 0) return;
  std::vector<uint8_t> out;
  if (s.pickupCol != 0) {
    out = moveStartBytes();
    s.pickupCol = 0;
    s.pickupRow = 0;
  }
  putCell(out, col, row);
  append(out, true);
}

void PlaybackRecorder::recordPutDown(uint8_t col, uint8_t row) {
  GameState& s = player_.state;
  std::vector<uint8_t> out;
  // A forcepool is reached without a map click, so the put-down is the move's only mark
  // of it.
  if (row == player_.module.hexes.holdingRow() && s.carriedHead != 0) {
    if (s.pickupCol != 0) {
      out = moveStartBytes();
      s.pickupCol = 0;
      s.pickupRow = 0;
    }
    putCell(out, col, row);
  }
  if (s.flippedUp) putMarker(out, record::CARRIED_FACE_UP);
  if (s.flippedDown) putMarker(out, record::CARRIED_FACE_DOWN);
  s.flippedUp = false;
  s.flippedDown = false;
  putMarker(out, record::MOVE_END);
  append(out, true);
}

void PlaybackRecorder::recordCombatUnits(std::span<const uint16_t> units) {
  std::vector<uint8_t> out;
  putMarker(out, record::COMBAT_UNITS);
  for (const uint16_t n : units) putUnit(out, n);
  putMarker(out, record::BLOCK_END);
  append(out, true);
}
void PlaybackRecorder::appendRecord(std::span<const uint8_t> bytes) { append(bytes, true); }

void PlaybackRecorder::appendRaw(std::span<const uint8_t> bytes) { append(bytes, false); }

bool resetPlaybackRecorder(Player& player) {
  const GameState& s = player.state;
  if (s.carriedHead != 0 || s.phase == Phase::Combat) {
    showMessage(player, MSG_NOT_IN_COMBAT_OR_HELD);
    return false;
  }
  if (player.host.messageBox(RESET_QUESTION, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return false;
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
  return true;
}

}  // namespace brx
