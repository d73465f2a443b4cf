/*
 * Tests the replay engine and the reset to the start of a record on a small module built in
 * memory. A test builds a Game, encodes records with RecordBuilder and runs them through Replay,
 * which takes a backup and resets the module before it creates the engine. Results are checked in
 * two ways: Log turns narration calls into text lines, while Position and expectSoundStacks look
 * at the units and stacks themselves. Many expected values depend on the fixture's layout, so a
 * change to Game reaches most of the tests.
 */
#include "player/replay/replay_engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "player/map/stacks.h"
#include "player/playback/playback_record.h"
#include "player/playback/playback_test_support.h"
#include "player/replay/replay_position.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::RecordBuilder;

// A 6 x 5 map with 40 units; units 1..10 have a back side (steps 0, 1) and units 1..5 a
// third step.
struct Game {
  // The order matters: the units are placed first, and then their current cells and links are
  // copied as the start of the record.
  Game() {
    m.columns = 6;
    m.rows = 5;
    m.unitCount = 40;
    m.allocate();
    for (int n = 1; n <= 10; ++n) m.unit(n).stepImage[1] = static_cast<uint16_t>(n);
    for (int n = 1; n <= 5; ++n) m.unit(n).stepImage[2] = static_cast<uint16_t>(n + 40);
    m.hexes.forEach([](HexRecord& c) { c.stackHead = 0; });
    // Start of record: units 1..4 in (2,2), 5..40 in (1,1).
    place(2, 2, {1, 2, 3, 4});
    std::vector<int> rest;
    for (int n = 5; n <= 40; ++n) rest.push_back(n);
    place(1, 1, rest);
    for (UnitRecord& u : m.units) {
      u.startCol = u.posCol;
      u.startRow = u.posRow;
      u.startNext = u.next;
      u.visibility = 0xFF;
    }
    // The loop above also wrote to entry 0, which stands for no unit, so it is made blank again.
    m.units[0] = UnitRecord{};
  }
  // The first number in the vector becomes the top of the stack. An existing stack on the cell is
  // replaced and not added to.
  void place(int col, int row, const std::vector<int>& units) {
    std::vector<uint16_t> list(units.begin(), units.end());
    m.cell(col, row).stackHead = linkUnits(m, list);
    for (int n : units) {
      m.unit(n).posCol = static_cast<uint8_t>(col);
      m.unit(n).posRow = static_cast<uint8_t>(row);
    }
  }
  std::vector<int> stackOf(int col, int row) { return listUnits(m, m.cell(col, row).stackHead); }

  Module m;
};

// Every unit in exactly one list (a cell's or the carried one), each cell's list on its cell.
void expectSoundStacks(Module& m, uint16_t carried) {
  // Counts how often each unit is met in the lists. A count of 0 shows a lost unit, and 2 shows
  // one that stands in two lists.
  std::vector<int> seen(m.units.size(), 0);
  for (int i = 0; i < cellCount(m); ++i) {
    forEachInList(m, cellAt(m, i).stackHead, [&](int u) {
      ++seen[static_cast<size_t>(u)];
      // Units in the last cell are counted, but their own position isn't compared with it.
      if (i != cellCount(m) - 1) {
        EXPECT_EQ(cellIndex(m, m.unit(u).posCol, m.unit(u).posRow), i) << "unit " << u;
      }
    });
  }
  // Lifted units stand in no cell, so a test that stops inside a move has to pass its carried
  // head.
  forEachInList(m, carried, [&](int u) { ++seen[static_cast<size_t>(u)]; });
  for (int u = 1; u <= m.unitCount; ++u) EXPECT_EQ(seen[static_cast<size_t>(u)], 1) << "unit " << u;
}

// Holds what two positions are compared by. The carried list's head isn't part of it, so tests
// that care about it compare the cursor separately.
struct Position {
  std::vector<UnitState> units;
  std::vector<uint16_t> heads;
  bool operator==(const Position&) const = default;
};
Position positionOf(Module& m) {
  Position p;
  // The push keeps just the UnitState part of each record.
  for (const UnitRecord& u : m.units) p.units.push_back(u);
  for (int i = 0; i < cellCount(m); ++i) p.heads.push_back(cellAt(m, i).stackHead);
  return p;
}

// Writes every narration as a line.
struct Log : ReplayNarration {
  // carriedChanged, combatUnits, allChanged and encryptedComment aren't overridden, so facing
  // changes, flips and combat marks leave no line in the expected logs.
  std::vector<std::string> lines;
  static std::string cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
  void lifted(const ReplayCursor& c) override { lines.push_back("lift " + cell(c.col, c.row)); }
  void slid(int fc, int fr, const ReplayCursor& c) override {
    lines.push_back("slide " + cell(fc, fr) + ">" + cell(c.col, c.row));
  }
  void putDown(const ReplayCursor& c) override { lines.push_back("put " + cell(c.col, c.row)); }
  void message(std::string_view text, std::string_view caption) override {
    lines.push_back(std::string(caption) + ": " + std::string(text));
  }
  void comment(std::string_view text, std::string_view caption) override {
    lines.push_back("[" + std::string(caption) + "] " + std::string(text));
  }
  void card(const PlaybackItem& item) override { lines.push_back("card " + recordName(item.code)); }
};

// Runs the whole replay with a narration and gives back the engine's final cursor.
struct Replay {
  // The backup has to be taken before the reset, which overwrites the live position. The engine is
  // created last because it expects the module at the start of the record, and that is why it sits
  // in an optional.
  Replay(Module& m, const Bytes& bytes, Viewer viewer = {}) : module(m) {
    backup = takeBackup(m, 0);
    resetToStartOfRecord(m);
    engine.emplace(m, viewer, ReplayEngine::readRecords(bytes));
  }
  void all(ReplayNarration* n = nullptr) {
    while (engine->stepForward(n)) {
    }
  }
  // Puts the live position back. The backup was taken with nothing carried, so nothing may be
  // carried after it, even if the replay stopped in the middle of a move.
  void finish() {
    uint16_t carried = 0;
    restoreBackup(module, backup, carried);
    EXPECT_EQ(carried, 0);
  }
  Module& module;
  ReplayBackup backup;
  std::optional<ReplayEngine> engine;
};

// One record that goes through moves, facing, dice, a step choice, flips, combat, hiding, a
// forcepool and a save. Several tests share it and the expected log follows it step by step, so an
// edit here has to be carried over there.
Bytes scriptedGame() {
  RecordBuilder r;
  // The first pair of numbers is the cell the units come from and the second is the first
  // waypoint: units 1 and 2 go from (2,2) over (3,2) to (4,3).
  r.moveStart({1, 2}, 2, 2, 3, 2).cell(4, 3).marker(record::FACING_ON).marker(record::FACE_LEFT).moveEnd();
  r.marker(record::DIE_ROLL).raw({2, 6}).comment("Die Roll: 3, 4");
  r.moveStart({5, 6, 7}, 1, 1, 1, 1).marker(record::STEP_SELECTED).raw({1, 0}).cell(2, 2).moveEnd();
  r.marker(record::ALL_FACE_DOWN);
  r.marker(record::COMBAT_UNITS).unit(3).unit(1).marker(record::BLOCK_END);
  r.comment("combat");
  r.moveStart({3}, 2, 2, 6, 5).marker(record::UNITS_HIDDEN).raw({1, 0}).cell(6, 6).moveEnd();  // into forcepool 4
  r.marker(record::GAME_SAVED);
  // Unit 4 comes from (2,2) and unit 8 from (1,1), so this lift takes from two cells at once.
  // Without a move end both stay carried when the replay is over.
  r.moveStart({4, 8}, 2, 2, 5, 5);  // cut short inside the move
  return r.bytes;
}

TEST(ReplayEngine, PositionComesBackExactlyFromAnyStopAlsoWithFilledBoxes) {
  const Bytes bytes = scriptedGame();
  const size_t records = ReplayEngine::readRecords(bytes).size();
  // Each possible stop gets a fresh game, from 0, where no record is applied, up to the whole
  // record. This includes stops with units still in the air.
  for (size_t stopAt = 0; stopAt <= records; ++stopAt) {
    Game g;
    // The live position differs from the start: a unit moved, a flipped one, and combat
    // mode's boxes filled with units that keep their map cells.
    unlinkUnit(g.m, g.m.cell(1, 1).stackHead, 9);
    g.m.unit(9).posCol = 3;
    g.m.unit(9).posRow = 3;
    g.m.cell(3, 3).stackHead = 9;
    g.m.unit(2).step = 1;
    g.m.unit(2).visibility = 0xF2;
    unlinkUnit(g.m, g.m.cell(2, 2).stackHead, 4);
    unlinkUnit(g.m, g.m.cell(1, 1).stackHead, 10);
    // Neither unit's posCol or posRow is changed, so the restore can't find these stacks from the
    // units' positions alone.
    g.m.hexes.attackBox().stackHead = 4;
    g.m.hexes.defendBox().stackHead = 10;
    g.m.unit(11).pickupNext = 7;
    const Position before = positionOf(g.m);
    Replay run(g.m, bytes);
    for (size_t i = 0; i < stopAt; ++i) run.engine->stepForward();
    run.finish();
    EXPECT_EQ(positionOf(g.m), before) << "stopped after " << stopAt;
  }
}

TEST(ReplayEngine, ScriptedGameEndsWhereThePlayerLeftIt) {
  Game g;
  // A viewer of slot 0 may not see what slot 1 hides, which is what turns the later move of unit 3
  // into a message.
  Replay run(g.m, scriptedGame(), Viewer{0, false});
  Log log;
  run.all(&log);
  EXPECT_EQ(g.stackOf(4, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(g.stackOf(2, 2), (std::vector<int>{5, 6, 7}));  // 3 moved on, 4 is lifted
  // FACE_LEFT comes after FACING_ON in the record and must leave this bit set.
  EXPECT_EQ(g.m.unit(1).facing & 0x80, 0x80);
  EXPECT_EQ(g.m.unit(5).step, 1);   // selected step 1, then all face-down leaves it
  EXPECT_EQ(g.m.unit(8).step, 1);   // face-down by AllFaceDown
  EXPECT_EQ(g.m.unit(20).step, 0);  // no back side
  EXPECT_EQ(g.stackOf(6, 6), (std::vector<int>{3}));
  EXPECT_EQ(g.m.unit(3).hiddenBy(), 1);
  EXPECT_EQ(listUnits(g.m, run.engine->cursor().carriedHead), (std::vector<int>{4, 8}));
  expectSoundStacks(g.m, run.engine->cursor().carriedHead);
  // The dice caption goes to the first comment and the second gets the default again. Unit 3 is
  // hidden after its slide to (6,5), so its waypoint (6,6) leaves no line. The last move has no
  // "put" line because the record stops inside it.
  const std::vector<std::string> expected = {
      "lift 2,2", "slide 2,2>3,2", "slide 3,2>4,3", "put 4,3",
      "[Roll: 2 die, 6 sides.] Die Roll: 3, 4",
      "lift 1,1", "slide 1,1>1,1", "slide 1,1>2,2", "put 2,2",
      "[Comment] combat",
      "lift 2,2", "slide 2,2>6,5", "Replay: These units have been hidden", "Replay: Hidden units have just moved.",
      "REPLAY: A Save Game occurred at this point.",
      "lift 2,2", "slide 2,2>5,5"};
  EXPECT_EQ(log.lines, expected);
}

TEST(ReplayEngine, HiddenMoveShowsOnlyToThoseWhoMaySeeIt) {
  struct Case {
    const char* who;
    Viewer viewer;
    std::vector<std::string> lines;
  };
  // All four viewers replay the same record. Visibility decides the narration alone, so the final
  // stack is expected to be the same for each of them.
  const std::vector<std::string> seen = {"lift 1,1", "slide 1,1>3,3", "slide 3,3>4,4", "put 4,4"};
  const std::vector<std::string> unseen = {"Replay: Hidden units have just moved."};
  const Case cases[] = {
      {"owner", Viewer{2, false}, seen},
      {"opponent", Viewer{1, false}, unseen},
      {"observer", Viewer{}, unseen},
      {"game master", Viewer{1, true}, seen},
  };
  for (const Case& c : cases) {
    Game g;
    for (int n = 5; n <= 6; ++n) g.m.unit(n).visibility = 0x22;  // hidden by slot 2 since the start
    Replay run(g.m, RecordBuilder().moveStart({5, 6}, 1, 1, 3, 3).cell(4, 4).moveEnd().bytes, c.viewer);
    Log log;
    run.all(&log);
    EXPECT_EQ(log.lines, c.lines) << c.who;
    EXPECT_EQ(g.stackOf(4, 4), (std::vector<int>{5, 6})) << c.who;
  }
}

TEST(ReplayEngine, BadUnitNumbersInAMoveStartAreSkipped) {
  Game g;
  RecordBuilder r;
  // The fixture has 40 units, so 0, 41, 300 and 32767 drop out, and so does the second 7. What
  // remains is 7 and then 5, in that order.
  r.moveStart({0, 7, 7, 41, 300, 32767, 5}, 1, 1, 2, 3).moveEnd();
  r.moveStart({0, 99}, 1, 1, 2, 4).cell(3, 4).moveEnd();  // nothing valid: the move is consumed
  // The second move start comes while 7 and 5 are still carried. It has to put them down on (2,3)
  // first, and then takes 6 from (1,1) to (5,5).
  r.moveStart({7, 5, 7}, 2, 3, 2, 3).marker(record::MOVE_START).unit(6).marker(record::UNIT_LIST_END).raw({1, 1, 5, 5}).moveEnd();
  Replay run(g.m, r.bytes);
  Log log;
  run.all(&log);
  EXPECT_EQ(g.stackOf(2, 3), (std::vector<int>{7, 5}));
  EXPECT_EQ(g.stackOf(5, 5), (std::vector<int>{6}));
  EXPECT_EQ(g.stackOf(3, 4), std::vector<int>{});
  expectSoundStacks(g.m, run.engine->cursor().carriedHead);
}

TEST(ReplayEngine, CardRecordInsideAMoveIsNarratedAndTheMoveGoesOn) {
  Game g;
  RecordBuilder r;
  // The card stands between two waypoints; its line has to appear between the two slides, with
  // unit 5 still carried.
  r.moveStart({5}, 1, 1, 2, 1).marker(record::CARD_RETURNED).raw({1}).cell(3, 1).moveEnd();
  Replay run(g.m, r.bytes, Viewer{0, false});
  Log log;
  run.all(&log);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"lift 1,1", "slide 1,1>2,1", "card CardReturned",
                                                 "slide 2,1>3,1", "put 3,1"}));
  EXPECT_EQ(g.stackOf(3, 1), std::vector<int>{5});
}

TEST(ReplayEngine, RecordThatCannotStandInAMoveEndsItFirst) {
  Game g;
  RecordBuilder r;
  // The comment puts unit 5 down on (2,1). The cell after it finds no open move, so the unit must
  // not go on to (4,4).
  r.moveStart({5}, 1, 1, 2, 1).comment("late").cell(4, 4);
  Replay run(g.m, r.bytes, Viewer{0, false});
  Log log;
  run.all(&log);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"lift 1,1", "slide 1,1>2,1", "put 2,1", "[Comment] late"}));
  EXPECT_EQ(g.stackOf(2, 1), std::vector<int>{5});
}

TEST(ReplayEngine, StepSelectedIsCheckedAndFollowsTheStepRule) {
  Game g;
  RecordBuilder r;
  r.moveStart({5, 20}, 1, 1, 1, 1).marker(record::STEP_SELECTED).raw({3, 0}).moveEnd();
  r.moveStart({6}, 1, 1, 1, 1).marker(record::STEP_SELECTED).raw({9, 0}).marker(record::UNITS_HIDDEN).raw({0xF3, 0}).moveEnd();
  Replay run(g.m, r.bytes);
  run.all();
  EXPECT_EQ(g.m.unit(5).step, 2);   // images for 0..2: the highest below 3
  EXPECT_EQ(g.m.unit(20).step, 0);  // only step 0
  EXPECT_EQ(g.m.unit(6).step, 0);   // step 9 ignored
  EXPECT_EQ(g.m.unit(6).visibility, 0xF3);  // the nibble stays a nibble
}

TEST(ReplayEngine, StepBackThenForwardEqualsForwardOnly) {
  const Bytes bytes = scriptedGame();
  Game forward;
  Replay straight(forward.m, bytes);
  // Entry i holds the position after i records, with the untouched start at 0. It is collected by
  // plain steps forward and serves as the reference for the second run.
  std::vector<Position> expected{positionOf(forward.m)};
  std::vector<ReplayCursor> cursors{straight.engine->cursor()};
  while (straight.engine->stepForward()) {
    expected.push_back(positionOf(forward.m));
    cursors.push_back(straight.engine->cursor());
  }
  Game g;
  Replay run(g.m, bytes);
  for (size_t i = 1; i < expected.size(); ++i) {
    // The run stands at i - 1 here, so this jump passes exactly one record, and the step back
    // after it has to undo just that one.
    run.engine->jumpTo(i);
    ASSERT_EQ(positionOf(g.m), expected[i]) << "forward to " << i;
    run.engine->stepBack();
    ASSERT_EQ(positionOf(g.m), expected[i - 1]) << "back from " << i;
    // Compared separately, since Position doesn't hold the carried list.
    EXPECT_EQ(run.engine->cursor().carriedHead, cursors[i - 1].carriedHead);
    run.engine->stepForward();
    ASSERT_EQ(positionOf(g.m), expected[i]) << "back and forward at " << i;
    expectSoundStacks(g.m, run.engine->cursor().carriedHead);
  }
  run.engine->jumpTo(0);
  EXPECT_EQ(positionOf(g.m), expected[0]);
  // The vector has one entry more than there are records, so this also checks that a count past
  // the end is cut. The whole record is applied as a single stop.
  run.engine->jumpTo(expected.size());
  EXPECT_EQ(positionOf(g.m), expected.back());
}

TEST(ReplayStart, RebuildRepairsDamagedStartLinks) {
  Game g;
  // Two tops on (1,1), a loop on (3,3), a start cell beyond the table, a link into another
  // cell and a link to a unit another one already links to.
  for (UnitRecord& u : g.m.units) u.startNext = 0;
  // The links 5 to 6 and 7 to 8 can be kept, while 8 to 6 has to go because 6 would then follow
  // two units. The stack on (1,1) is therefore expected to begin with 5, 6, 7, 8, 9.
  g.m.unit(5).startNext = 6;
  g.m.unit(7).startNext = 8;  // (1,1) also
  g.m.unit(8).startNext = 6;  // 6 already taken by 5
  g.m.unit(11).startCol = g.m.unit(12).startCol = 3;
  g.m.unit(11).startRow = g.m.unit(12).startRow = 3;
  // In this loop each unit follows the other, so neither is a top. Both must still end up on
  // (3,3), with the lower number first.
  g.m.unit(11).startNext = 12;
  g.m.unit(12).startNext = 11;
  // Column 200 and row 9 don't exist in this module; the unit is expected on (6,5), the fixture's
  // numbers of columns and rows.
  g.m.unit(13).startCol = 200;
  g.m.unit(13).startRow = 9;
  g.m.unit(14).startNext = 1;  // 1 starts on (2,2)
  resetToStartOfRecord(g.m);
  expectSoundStacks(g.m, 0);
  EXPECT_EQ(g.stackOf(3, 3), (std::vector<int>{11, 12}));
  EXPECT_EQ(g.m.unit(13).posCol, 6);
  EXPECT_EQ(g.m.unit(13).posRow, 5);
  const std::vector<int> top = g.stackOf(1, 1);
  // Just the first five are compared by order; for the units below them, expectSoundStacks checks
  // that each is there once.
  EXPECT_EQ(std::vector<int>(top.begin(), top.begin() + 5), (std::vector<int>{5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace brx
