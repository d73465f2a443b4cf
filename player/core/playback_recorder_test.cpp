/*
 * Drives a recorder against a small module in a temporary folder, then compares the bytes of its
 * file, or the items read back from them, with what the actions should leave. Nearly every test
 * follows the same path: put state into the module and game state, call the recorder, read the
 * file. The pickup cell decides most outcomes, because while it is set the next click writes a
 * MoveStart, and once that has cleared it a click writes only a Waypoint. Later tests cover
 * savedFlag, replay, reset, and appends that fail.
 */
#include "player/core/playback_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/playback/playback_reader.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int COLUMNS = 10;
constexpr int ROWS = 8;
// The row just below the map, 9 here. A put-down in this row adds a cell to the record, while one
// on a map row does not.
constexpr uint8_t HOLDING = ROWS + 1;

// A card action's record: slot 1 discards.
PlaybackItem discard() {
  PlaybackItem item;
  item.code = record::CARD_DISCARDED;
  item.values = {1};
  return item;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder, player
// and record.
class RecorderTest : public ::testing::Test {
 protected:
  RecorderTest() : host(folder.str()), player(host), recorder(player) {
    Module& m = player.module;
    m.columns = COLUMNS;
    m.rows = ROWS;
    // Also the bound on how many links a walk along a stack follows, which the damaged list test
    // counts on.
    m.unitCount = 600;  // room for unit 510
    m.allocate();
    player.prefs.promptFlags.fill(0);
    // Starts as true so that a cleared flag shows an append took place.
    player.state.savedFlag = true;
  }

  // The units become the carried list, lifted from (col, row), nothing clicked yet.
  void carry(const std::vector<int>& units, uint8_t col, uint8_t row) {
    // Needs at least one unit. For {7, 8} the head is 7, unit 7 links to 8, and unit 8 links to 0,
    // which ends the list.
    Module& m = player.module;
    GameState& s = player.state;
    s.carriedHead = static_cast<uint16_t>(units[0]);
    for (size_t i = 0; i < units.size(); ++i) {
      UnitRecord& u = m.unit(units[i]);
      u.next = static_cast<uint16_t>(i + 1 < units.size() ? units[i + 1] : 0);
      u.posCol = col;
      u.posRow = row;
    }
    // A non-zero pickup column marks the MoveStart as pending. The selection is the same cell, so
    // a flush before any click records a move from the cell to itself.
    s.pickupCol = s.selCol = col;
    s.pickupRow = s.selRow = row;
  }
  // A click on a hex while carrying, as the movement code records it.
  void click(uint8_t col, uint8_t row) {
    // recordClick uses only its arguments, but flushPendingMoveStart takes its destination from
    // the selection, so both must agree.
    player.state.selCol = col;
    player.state.selRow = row;
    recorder.recordClick(col, row);
  }
  void stackIn(HexRecord& cell, const std::vector<int>& units) {
    cell.stackHead = static_cast<uint16_t>(units[0]);
    for (size_t i = 0; i < units.size(); ++i)
      player.module.unit(units[i]).next = static_cast<uint16_t>(i + 1 < units.size() ? units[i + 1] : 0);
  }

  // A missing file reads as no bytes, so tests that care about the difference ask fileExists
  // instead.
  Bytes file() const { return toVector(readFile(recorder.path()).value_or(FileBytes{})); }
  // Turns the boxes shown back into message numbers, in order. A box with any other text, such as
  // the reset question, is left out.
  std::vector<int> messagesShown() const {
    std::vector<int> numbers;
    for (const MessageBoxRecord& box : host.messageBoxes())
      for (int n : {MSG_COULD_NOT_OPEN, MSG_WRITE_ERROR, MSG_NOT_IN_COMBAT_OR_HELD})
        if (box.text == playerMessageText(n)) numbers.push_back(n);
    return numbers;
  }

  testing::TempFolder folder;
  HeadlessHost host;
  Player player;
  PlaybackRecorder recorder;
};

TEST_F(RecorderTest, PathIsInTheProgramFolder) { EXPECT_EQ(recorder.path(), folder.str() + "pb.tmp"); }

// A unit number is written as its quotient and remainder by 255, so the second byte never equals
// the marker byte 0xFF: 255 gives 1, 0; 254 gives 0, 254; 510 gives 2, 0.
TEST_F(RecorderTest, UnitsArePairsSplitBy255) {
  carry({255, 254, 510, 1}, 3, 4);
  click(5, 6);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF1, 1, 0, 0, 254, 2, 0, 0, 1, 0xFF, 0xF7, 3, 4, 5, 6}));
  EXPECT_EQ(player.state.pickupCol, 0);
  EXPECT_EQ(player.state.pickupRow, 0);
}

TEST_F(RecorderTest, FaceLeftOnTheSpotWritesTheStartCellTwice) {
  carry({7, 8}, 3, 4);
  recorder.flushPendingMoveStart();
  recorder.appendMarker(record::FACE_LEFT);
  recorder.flushPendingMoveStart();  // the next command: the MoveStart is written already
  // Row 4 is on the map, so the put-down adds no cell, only MoveEnd.
  recorder.recordPutDown(3, 4);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF1, 0, 7, 0, 8, 0xFF, 0xF7, 3, 4, 3, 4, 0xFF, 0xE2, 0xFF, 0xF8}));
}

TEST_F(RecorderTest, ThreeClicksGiveAMoveStartAndTwoWaypoints) {
  carry({7}, 3, 4);
  click(4, 4);
  click(5, 5);
  click(6, 5);
  // The last click already recorded (6,5); the put-down does not repeat it.
  recorder.recordPutDown(6, 5);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF1, 0, 7, 0xFF, 0xF7, 3, 4, 4, 4, 5, 5, 6, 5, 0xFF, 0xF8}));
}

TEST_F(RecorderTest, WhatTheRecorderWritesTheReaderReadsBack) {
  carry({255, 3}, 3, 4);
  click(4, 4);
  recorder.appendMarkerWithValue(record::UNITS_HIDDEN, 2);
  click(5, 5);
  player.state.flippedDown = true;
  // Fixes the order within one put-down: the forcepool's Waypoint, then the flip marker, then
  // MoveEnd.
  recorder.recordPutDown(2, HOLDING);
  PlaybackItem card;
  card.code = record::CARD_DEALT;
  card.values = {1, 2, 3};
  recorder.appendAction(card);
  recorder.appendMarker(record::GAME_SAVED);

  const Bytes bytes = file();
  PlaybackReader reader(bytes);
  std::vector<std::string> lines;
  for (PlaybackItem item; reader.next(item);) lines.push_back(describe(item));
  EXPECT_EQ(lines, (std::vector<std::string>{"MoveStart units 255 3 from (3,4) to (4,4)", "UnitsHidden for slot 2",
                                             "Waypoint (5,5)", "Waypoint (2,9)", "CarriedFaceDown", "MoveEnd",
                                             "CardDealt from deck 1 to slot 2 by slot 3", "GameSaved"}));
}

// With no click the MoveStart is still pending, and a put-down on a map row does not write it, so
// a stack that never moved leaves no move.
TEST_F(RecorderTest, PutDownWhereLiftedWritesOnlyMoveEnd) {
  carry({7}, 3, 4);
  recorder.recordPutDown(3, 4);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF8}));
}

TEST_F(RecorderTest, PutDownInAForcepoolMarksItsCell) {
  // Straight from the map into forcepool 1: the forcepool is the MoveStart's point.
  carry({7}, 3, 4);
  player.state.selCol = 3;
  player.state.selRow = HOLDING;
  recorder.recordPutDown(3, HOLDING);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF1, 0, 7, 0xFF, 0xF7, 3, 4, 3, HOLDING, 0xFF, 0xF8}));

  // After a click on the map it is a waypoint.
  removeFile(recorder.path());
  // Lifting again sets the pickup cell, which the first put-down cleared when it wrote its
  // MoveStart.
  carry({7}, 3, 4);
  click(5, 5);
  recorder.recordPutDown(2, HOLDING);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF1, 0, 7, 0xFF, 0xF7, 3, 4, 5, 5, 2, HOLDING, 0xFF, 0xF8}));
}

TEST_F(RecorderTest, FlipFlagsAreWrittenAtPutDownAndCleared) {
  struct Case {
    bool up, down;
    Bytes bytes;
  };
  // Flipping up and then down leaves only the down flag (the flip commands keep one).
  for (const Case& c : {Case{true, false, {0xFF, 0xF5, 0xFF, 0xF8}}, Case{false, true, {0xFF, 0xF6, 0xFF, 0xF8}},
                        Case{false, false, {0xFF, 0xF8}}}) {
    // Appends add to the end of the file, so each case needs it gone to compare only its own
    // bytes.
    removeFile(recorder.path());
    carry({7}, 3, 4);
    player.state.flippedUp = c.up;
    player.state.flippedDown = c.down;
    recorder.recordPutDown(3, 4);
    EXPECT_EQ(file(), c.bytes) << c.up << c.down;
    EXPECT_FALSE(player.state.flippedUp);
    EXPECT_FALSE(player.state.flippedDown);
  }
}

TEST_F(RecorderTest, MarkersWithAValueHaveAFillerByte) {
  recorder.appendMarkerWithValue(record::STEP_SELECTED, 3);
  recorder.appendMarkerWithValue(record::UNITS_HIDDEN, 2);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xE0, 3, 0, 0xFF, 0xDF, 2, 0}));
}

TEST_F(RecorderTest, SavedFlagIsClearedByTheRecordersOwnAppends) {
  struct Case {
    const char* name;
    void (*append)(PlaybackRecorder&);
    bool stillSaved;
  };
  const Case cases[] = {
      {"marker", [](PlaybackRecorder& r) { r.appendMarker(record::ALL_FACE_UP); }, false},
      {"marker with value", [](PlaybackRecorder& r) { r.appendMarkerWithValue(record::STEP_SELECTED, 1); }, false},
      {"put-down", [](PlaybackRecorder& r) { r.recordPutDown(1, 1); }, false},
      {"combat units", [](PlaybackRecorder& r) { r.recordCombatUnits(std::vector<uint16_t>{3}); }, false},
      {"action", [](PlaybackRecorder& r) { r.appendAction(discard()); }, false},
      {"game saved", [](PlaybackRecorder& r) { r.appendMarker(record::GAME_SAVED); }, true},
  };
  for (const Case& c : cases) {
    // Set again for each case, or one cleared by an earlier case would hide an append that fails
    // to clear it.
    player.state.savedFlag = true;
    c.append(recorder);
    EXPECT_EQ(player.state.savedFlag, c.stillSaved) << c.name;
  }
  // The save's marker leaves an unsaved game unsaved as well.
  player.state.savedFlag = false;
  recorder.appendMarker(record::GAME_SAVED);
  EXPECT_FALSE(player.state.savedFlag);
}

TEST_F(RecorderTest, NothingIsWrittenWhileAReplayRuns) {
  carry({7}, 3, 4);
  player.state.replayRunning = true;
  click(5, 5);
  recorder.appendMarker(record::FACE_LEFT);
  recorder.appendAction(discard());
  recorder.recordPutDown(5, 5);
  // The replay check comes first in the append, before the file and before savedFlag, so neither
  // changes.
  EXPECT_FALSE(fileExists(recorder.path()));
  EXPECT_TRUE(player.state.savedFlag);
}

TEST_F(RecorderTest, CombatUnitsAreOneBlockInTheGivenOrder) {
  const uint16_t units[] = {300, 3, 4};
  recorder.recordCombatUnits(units);
  // Unit 300 is 1 * 255 + 45. The order is kept as given, not sorted, and 0xFF 0xF9 closes the
  // block.
  EXPECT_EQ(file(), (Bytes{0xFF, 0xEF, 1, 45, 0, 3, 0, 4, 0xFF, 0xF9}));
}

TEST_F(RecorderTest, ADamagedCarriedListEndsAfterEveryUnit) {
  carry({1, 2}, 3, 4);
  player.module.unit(2).next = 1;  // a cycle
  click(5, 5);
  const Bytes bytes = file();
  // The walk counts steps, not distinct units: it goes 1, 2, 1, 2 until 600 pairs are out. With
  // the opening marker, the start marker and two cells that makes 1208 bytes.
  ASSERT_EQ(bytes.size(), 2 + 2 * 600 + 2 + 4u);
  EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), (Bytes{0xFF, 0xF7, 3, 4, 5, 5}));
}

TEST_F(RecorderTest, ResetAsksAndOnYesStartsTheRecordFromThePresent) {
  Module& m = player.module;
  UnitRecord& u = m.unit(5);
  u.posCol = 6;
  u.posRow = 7;
  u.next = 9;
  u.facing = 0x84;
  u.step = 2;
  u.visibility = 0xF3;  // hidden by slot 3 now, seen by all at the start
  recorder.appendMarker(record::ALL_FACE_UP);

  // The answer must be queued before the call that asks. No returns before the file or any unit is
  // touched.
  host.queueMessageAnswer(MessageAnswer::No);
  EXPECT_FALSE(resetPlaybackRecorder(player));
  EXPECT_TRUE(fileExists(recorder.path()));
  EXPECT_EQ(u.startCol, 1);

  host.queueMessageAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(resetPlaybackRecorder(player));
  ASSERT_EQ(host.messageBoxes().size(), 2u);
  const MessageBoxRecord& box = host.messageBoxes().back();
  EXPECT_EQ(box.text, "This will erase the playback record up to this point. Are you sure you want to do this?");
  EXPECT_EQ(box.caption, "WARNING");
  EXPECT_EQ(box.buttons, MessageButtons::YesNo);
  EXPECT_FALSE(fileExists(recorder.path()));
  EXPECT_EQ(u.startCol, 6);
  EXPECT_EQ(u.startRow, 7);
  EXPECT_EQ(u.startNext, 9);
  EXPECT_EQ(u.startFacing, 0x84);
  EXPECT_EQ(u.startStep, 2);
  // The low half, 3, is the present state and is copied over the high half: 0xF3 becomes 0x33.
  EXPECT_EQ(u.visibility, 0x33);

  // Only this marker is in the file, so nothing from before the reset came back with it.
  recorder.appendMarker(record::ALL_FACE_DOWN);
  EXPECT_EQ(file(), (Bytes{0xFF, 0xF4}));
}

TEST_F(RecorderTest, AFileThatCannotBeOpenedShowsMessage4PerAppend) {
  // A directory in the file's place makes every open fail.
  std::filesystem::create_directory(recorder.path());
  recorder.appendMarker(record::ALL_FACE_UP);
  carry({7}, 3, 4);
  click(5, 5);
  // Neither record holds a roll, so each is dropped after its own failure and reported once.
  EXPECT_EQ(messagesShown(), (std::vector<int>{MSG_COULD_NOT_OPEN, MSG_COULD_NOT_OPEN}));
  // The action is in the game even though its record is lost.
  EXPECT_FALSE(player.state.savedFlag);
  // The pickup cell is cleared while the MoveStart is being built, before the write is tried, so a
  // failed append does not leave it pending.
  EXPECT_EQ(player.state.pickupCol, 0);
}

TEST_F(RecorderTest, AShortWriteLosesOneRecordWithOneMessageAndTheRestStillReads) {
  recorder.appendMarker(record::ALL_FACE_UP);
  const Bytes before = file();
  carry({7, 8}, 3, 4);
  // Two marker bytes, two units of two bytes, two more marker bytes and two cells make the 12, so
  // the write stops inside the record.
  file_faults::limitWrites(7);  // the MoveStart is 12 bytes
  click(5, 5);
  file_faults::limitWrites(std::nullopt);
  EXPECT_EQ(messagesShown(), std::vector<int>{MSG_WRITE_ERROR});
  // The seven bytes that got through are cut off again; otherwise the reader would run from half a
  // MoveStart into the next record.
  EXPECT_EQ(file(), before);

  recorder.recordPutDown(5, 5);
  const Bytes bytes = file();
  PlaybackReader reader(bytes);
  std::vector<std::string> lines;
  for (PlaybackItem item; reader.next(item);) lines.push_back(describe(item));
  // The lost MoveStart is not written later, so MoveEnd follows the first marker directly.
  EXPECT_EQ(lines, (std::vector<std::string>{"AllFaceUp", "MoveEnd"}));
}

}  // namespace
}  // namespace brx
