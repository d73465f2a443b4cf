#include "player/replay/replay_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/hex_geometry.h"
#include "platform/keys.h"
#include "player/comments/comment_records.h"
#include "player/map/stacks.h"
#include "player/map/unit_test_rig.h"
#include "player/playback/playback_record.h"
#include "player/replay/replay_position.h"
#include "resources/combat_dialogs.h"
#include "resources/replay_dialogs.h"

namespace brx {
namespace {

using testing::UnitRig;

// A snapshot that can be compared: the units, their pickup links and the top of every cell's
// stack. A unit left in another cell or in another order makes two snapshots differ.
struct Position {
  std::vector<UnitState> units;
  std::vector<uint16_t> pickupNext;
  std::vector<uint16_t> heads;
  bool operator==(const Position&) const = default;
};

// The window's rig with a start-of-record position: units 1..3 on (2,2), the rest on (1,1).
struct ReplayRig : UnitRig {
  ReplayRig() {
    stack(2, 2, {1, 2, 3});
    std::vector<int> rest;
    for (int n = 4; n <= m().unitCount; ++n) rest.push_back(n);
    stack(1, 1, rest);
    // Makes the stacks just built the start-of-record ones as well, so a replay rewinds to them.
    for (UnitRecord& u : m().units) u.startNext = u.next;
    // Link 0 means "no unit", so entry 0 stands for none; it goes back to its defaults after the
    // loop has written to it too.
    m().units[0] = UnitRecord{};
    player.prefs.replaySpeed = 85;  // three frames a slide
    player.prefs.replayDelay = 20;
  }
  void writeRecord(const std::vector<uint8_t>& bytes) {
    // Truncating makes a later call replace the record instead of adding to it.
    std::ofstream out(movement.recorder().path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Position position() {
    Position p;
    for (const UnitRecord& u : m().units) {
      p.units.push_back(u);
      p.pickupNext.push_back(u.pickupNext);
    }
    for (int i = 0; i < cellCount(m()); ++i) p.heads.push_back(cellAt(m(), i).stackHead);
    return p;
  }
  std::vector<std::string> boxes() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& b : host.messageBoxes()) texts.push_back(b.caption + ": " + b.text);
    return texts;
  }
  // One call scripts one opening of the pause window, and the scripts are used up in the order
  // they were queued.
  void pauseWith(std::vector<DialogStep> steps) { host.queueDialog(DLG_REPLAY_CONTROLS, std::move(steps)); }
  void pressAtPause(int id, int times = 1) {
    // These buttons close the window, so every press needs a window of its own.
    for (int i = 0; i < times; ++i) pauseWith({step::Press{id}});
  }

  // Declared in the derived struct, so the base rig's player, window, map and movement exist
  // before it takes references to them.
  ReplayCommand replay{player, window, map, movement};
};

// Unit 1 and 2 from (2,2) over (3,2) to (4,3); the move turns them left.
std::vector<uint8_t> oneMove() {
  // A unit number takes two bytes, high byte first: 0, 1, 0, 2 lists units 1 and 2. After the end
  // of the list come column and row pairs, the first being the cell the units are lifted from.
  return {0xFF, record::MOVE_START, 0, 1, 0, 2, 0xFF, record::UNIT_LIST_END, 2, 2, 3, 2,
          4, 3, 0xFF, record::FACING_ON, 0xFF, record::MOVE_END};
}

TEST(ReplayCommand, NothingToReplayIsSaid) {
  ReplayRig rig;
  const Position before = rig.position();
  rig.replay.run();
  // An empty record, or one of save markers only, is no record either.
  using Bytes = std::vector<uint8_t>;
  for (const Bytes& empty : {Bytes{}, Bytes{0xFF, record::GAME_SAVED, 0xFF, record::GAME_SAVED}}) {
    rig.writeRecord(empty);
    rig.replay.run();
  }
  EXPECT_EQ(rig.position(), before);
  EXPECT_EQ(rig.position(), before);
  EXPECT_EQ(rig.boxes(), (std::vector<std::string>{"WARNING: Nothing to Replay", "WARNING: Nothing to Replay",
                                                   "WARNING: Nothing to Replay"}));
  EXPECT_FALSE(rig.s().replayRunning);
}

TEST(ReplayCommand, StepsThroughAMoveAndLeavesEverythingAsItWas) {
  ReplayRig rig;
  rig.writeRecord(oneMove());
  // The live position is not the start one: unit 1 stands elsewhere.
  unlinkUnit(rig.m(), rig.m().cell(2, 2).stackHead, 1);
  rig.m().cell(5, 5).stackHead = 1;
  rig.unit(1).posCol = rig.unit(1).posRow = 5;
  // Taken after unit 1 was moved to (5,5). A replay that left the start-of-record position in the
  // module would fail the comparison below.
  const Position before = rig.position();
  const GameState view = rig.s();
  std::vector<std::vector<int>> carriedAtPause;
  // The call comes before the press, so it sees what is carried while the pause window is still
  // open.
  for (int i = 0; i < 4; ++i)
    rig.pauseWith({step::Call{[&](Dialog&) { carriedAtPause.push_back(rig.carried()); }}, step::Press{ID_REPLAY_STEP}});
  rig.replay.run();
  // lift, slide to the first point, slide to the waypoint, put down
  EXPECT_EQ(carriedAtPause, (std::vector<std::vector<int>>{{1, 2}, {1, 2}, {1, 2}, {}}));
  EXPECT_EQ(rig.host.dialogsOpened(), (std::vector<int>(4, DLG_REPLAY_CONTROLS)));
  EXPECT_EQ(rig.boxes(), (std::vector<std::string>{"REPLAY: End of Replay"}));
  EXPECT_EQ(rig.position(), before);
  EXPECT_EQ(rig.s().carriedHead, 0);
  EXPECT_FALSE(rig.s().replayRunning);
  EXPECT_EQ(rig.s().scrollCol, view.scrollCol);
  EXPECT_EQ(rig.s().shownStackHead, view.shownStackHead);
  EXPECT_EQ(rig.s().helpContext, 0);
}

TEST(ReplayCommand, StopFromThePauseOrAMessageBoxRestores) {
  {
    ReplayRig rig;
    rig.writeRecord(oneMove());
    const Position before = rig.position();
    rig.pressAtPause(ID_REPLAY_STOP);
    rig.replay.run();
    // Stop at the lift opens no further window, though the slides and the putting down are still
    // to come in that record.
    EXPECT_EQ(rig.host.dialogsOpened().size(), 1u);
    EXPECT_EQ(rig.position(), before);
  }
  {
    // An observer sees hidden moves only as boxes; Cancel on the first one stops.
    ReplayRig rig;
    for (int n = 1; n <= 3; ++n) rig.unit(n).visibility = 0x11;
    const std::vector<uint8_t> move = {0xFF, record::MOVE_START, 0, 1, 0xFF, record::UNIT_LIST_END,
                                       2, 2, 3, 3, 0xFF, record::MOVE_END};
    std::vector<uint8_t> bytes = move;
    // Three equal moves would bring three boxes if Cancel did not end the replay at the first.
    for (int i = 1; i < 3; ++i) bytes.insert(bytes.end(), move.begin(), move.end());
    rig.writeRecord(bytes);
    const Position before = rig.position();
    rig.host.queueMessageAnswer(MessageAnswer::Cancel);
    rig.replay.run();
    EXPECT_EQ(rig.boxes(), (std::vector<std::string>{"Replay: Hidden units have just moved.", "REPLAY: End of Replay"}));
    // A move told by a box has no pause of its own.
    EXPECT_TRUE(rig.host.dialogsOpened().empty());
    EXPECT_EQ(rig.position(), before);
  }
}

TEST(ReplayCommand, F3StartsTheTimerAndF2StopsIt) {
  ReplayRig rig;
  rig.writeRecord(oneMove());
  std::vector<uint64_t> opened;
  const auto note = step::Call{[&](Dialog&) { opened.push_back(rig.host.fakeClock().nowMs()); }};
  rig.pauseWith({note, step::Key{{vk::F1 + 2}}});  // closes by the timer, 200 ms on
  rig.pauseWith({note});                            // auto: the timer again
  // Automatic pacing is on by now, so this window opens with its timer running. If F2 failed to
  // cancel it, the window would close after 200 ms, long before the 5000 have passed.
  rig.pauseWith({note, step::Key{{vk::F1 + 1}}, step::Advance{5000},
                 step::Call{[](Dialog& d) { EXPECT_FALSE(d.isEnded()); }}, step::Press{ID_REPLAY_STEP}});
  rig.pauseWith({note, step::Press{ID_REPLAY_STEP}});
  rig.replay.run();
  ASSERT_EQ(opened.size(), 4u);
  // Each slide is three 20 ms frames.
  EXPECT_EQ(opened[1] - opened[0], 200u + 60u);
  EXPECT_EQ(opened[2] - opened[1], 200u + 60u);
  // No slide lies between the last waypoint and the putting down, so the waiting time is all there
  // is.
  EXPECT_EQ(opened[3] - opened[2], 5000u);
  // F3 switched the pacing of the running replay only.
  EXPECT_FALSE(rig.player.prefs.autoReplay);
}

TEST(ReplayCommand, EncryptedCommentOpensOnlyWithItsPassword) {
  struct Case {
    const char* typed;
    std::vector<std::string> shown;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"pw", {"secret"}, {"REPLAY: End of Replay"}},
      {"nope", {}, {"WARNING: Password Incorrect", "REPLAY: End of Replay"}},
  };
  for (const Case& c : cases) {
    ReplayRig rig;
    std::vector<uint8_t> bytes = encryptedCommentRecord("secret", commentPassword("pw"), 5);
    const std::vector<uint8_t> after = plainCommentRecord("after");
    // The plain comment behind the encrypted one shows whether the replay continues after a wrong
    // password.
    bytes.insert(bytes.end(), after.begin(), after.end());
    rig.writeRecord(bytes);
    std::vector<std::string> shown;
    rig.host.queueDialog(DLG_COMMENT_PASSWORD, {step::SetText{ID_COMMENT_TEXT, c.typed}, step::Press{ID_OK}});
    // Two comment windows are scripted for both cases; the wrong password opens only the second
    // comment, and one script stays unused.
    for (int i = 0; i < 2; ++i)
      rig.host.queueDialog(DLG_COMMENT_WINDOW, {step::Call{[&](Dialog& d) { shown.push_back(d.text(ID_COMMENT_TEXT)); }},
                                                step::Press{ID_OK}});
    rig.replay.run();
    std::vector<std::string> expected = c.shown;
    expected.push_back("after");  // the replay goes on
    EXPECT_EQ(shown, expected) << c.typed;
    std::vector<std::string> boxes = rig.boxes();
    EXPECT_EQ(boxes.back(), "REPLAY: End of Replay") << c.typed;
    EXPECT_EQ(boxes.size(), c.boxes.size()) << c.typed;
  }
}

TEST(ReplayCommand, TheSlowestSpeedStillArrives) {
  ReplayRig rig;
  rig.player.prefs.replaySpeed = 1;  // two thirds and a third of it would be 0
  rig.writeRecord({0xFF, record::MOVE_START, 0, 1, 0xFF, record::UNIT_LIST_END, 2, 2, 9, 8, 0xFF, record::MOVE_END});
  std::vector<uint64_t> opened;
  // The three pauses are the lift, the end of the slide and the putting down.
  for (int i = 0; i < 3; ++i)
    rig.pauseWith({step::Call{[&](Dialog&) { opened.push_back(rig.host.fakeClock().nowMs()); }}, step::Press{ID_REPLAY_STEP}});
  rig.replay.run();
  ASSERT_EQ(opened.size(), 3u);
  // With a step of 1, g takes every value from 1 to 255: 255 frames of 20 ms, or 5100 ms. Step is
  // pressed at once, so no waiting is included.
  EXPECT_EQ(opened[1] - opened[0], 255u * 20u);
  EXPECT_EQ(rig.stackOf(2, 2), (std::vector<int>{1, 2, 3}));
}

TEST(ReplayCommand, BackShowsTheRecordBeforeAndEndJumpsToTheEnd) {
  ReplayRig rig;
  std::vector<uint8_t> bytes = oneMove();
  // The second move takes unit 3, which the first one leaves behind on (2,2), so that cell shows
  // whether the second move has been undone.
  bytes.insert(bytes.end(), {0xFF, record::MOVE_START, 0, 3, 0xFF, record::UNIT_LIST_END, 2, 2, 6, 6, 0xFF, record::MOVE_END});
  rig.writeRecord(bytes);
  const Position before = rig.position();
  std::vector<int> at22;
  const auto note = step::Call{[&](Dialog&) { at22 = rig.stackOf(2, 2); }};
  rig.pressAtPause(ID_REPLAY_STEP, 4);  // the first move
  rig.pressAtPause(ID_REPLAY_BACK);     // at the second move's lift
  rig.pauseWith({note, step::Key{{vk::END}}});
  rig.replay.run();
  EXPECT_EQ(at22, std::vector<int>{3});  // back before the second move: 3 still stands there
  // Four pauses for the first move, one at the second lift and one for the position shown after
  // Back. The jump to the end opens none.
  EXPECT_EQ(rig.host.dialogsOpened().size(), 6u);
  EXPECT_EQ(rig.position(), before);
}

// A step back that lands inside the move shows the lifted stack still at its cell, as the
// pause after the lift does; outside a move nothing is carried on screen.
TEST(ReplayCommand, AStepBackIntoAMoveDrawsTheLiftedCounterAtItsCell) {
  ReplayRig rig;
  rig.writeRecord(oneMove());
  Colour atWaypoint{}, onTheBoard{};
  int drawnX = -1;
  rig.pressAtPause(ID_REPLAY_STEP, 3);
  rig.pressAtPause(ID_REPLAY_BACK);  // at the put-down: back into the move
  rig.pauseWith({step::Call{[&](Dialog&) {
                   const Point at = replayCellPoint(rig.map, rig.m(), 4, 3);
                   atWaypoint = Colour::fromPixel(rig.window.surface().row(at.y + 8)[at.x + 9]);
                   drawnX = rig.s().carriedImageX;
                 }},
                 step::Press{ID_REPLAY_BACK}});  // back to the slide to the waypoint
  rig.pauseWith({step::Press{ID_REPLAY_START}});
  rig.pauseWith({step::Call{[&](Dialog&) {
                   const Point at = replayCellPoint(rig.map, rig.m(), 4, 3);
                   onTheBoard = Colour::fromPixel(rig.window.surface().row(at.y + 8)[at.x + 9]);
                 }},
                 step::Press{ID_REPLAY_STOP}});
  rig.replay.run();
  EXPECT_EQ(atWaypoint, testing::SHEET_UNIT_1);
  EXPECT_EQ(drawnX, replayCellPoint(rig.map, rig.m(), 4, 3).x);
  EXPECT_EQ(onTheBoard, testing::SHEET_MAP);  // at the start nothing stands there
}

// End from the first pause: "End of Replay" shows over the record's final position, not
// over the pause it was asked from (where the first stack was lifted off its hex and not
// yet anywhere else).
TEST(ReplayCommand, EndOfReplayStandsOverTheFinalPosition) {
  ReplayRig rig;
  std::vector<uint8_t> bytes = oneMove();
  bytes.insert(bytes.end(), {0xFF, record::MOVE_START, 0, 3, 0xFF, record::UNIT_LIST_END, 2, 2, 6, 6, 0xFF, record::MOVE_END});
  rig.writeRecord(bytes);
  const auto counterAt = [&](int col, int row) {
    const Point at = counterCorner(rig.map.geometry().screenCorner(col, row));
    return Colour::fromPixel(rig.window.surface().row(at.y + 8)[at.x + 9]);
  };
  std::vector<Colour> atEnd;
  rig.host.setLineSink([&](const std::string& line) {
    if (line.find("End of Replay") != std::string::npos) atEnd = {counterAt(4, 3), counterAt(6, 6), counterAt(2, 2)};
  });
  rig.pauseWith({step::Key{{vk::END}}});
  rig.replay.run();
  EXPECT_EQ(atEnd, (std::vector<Colour>{testing::SHEET_UNIT_1, testing::SHEET_UNIT_2, testing::SHEET_MAP}));
}

// While the combat's comment shows, the map shows the combat: its hex in view and only its
// units' counters. A defender taken from a forcepool has no hex on the map: the combat's
// hex is then the attacker's.
TEST(ReplayCommand, TheCombatsCommentShowsItsHexAndCounters) {
  struct Case {
    const char* name;
    int defenderCol, defenderRow;  // 0: a forcepool
  };
  for (const Case& c : {Case{"on the map", 9, 7}, Case{"from a forcepool", 0, 0}}) {
    SCOPED_TRACE(c.name);
    ReplayRig rig;
    rig.stack(9, 6, {1, 2});
    if (c.defenderCol != 0)
      rig.stack(c.defenderCol, c.defenderRow, {3});
    else
      rig.stack(2, rig.m().rows + 1, {3});
    // A small window: the combat's hex lies outside the view at first.
    rig.window.resizeClient({330, 250});
    rig.map.repaint();
    for (UnitRecord& u : rig.m().units) u.startNext = u.next;
    rig.m().units[0] = UnitRecord{};
    std::vector<uint8_t> bytes = {0xFF, record::COMBAT_UNITS, 0, 1, 0, 3, 0xFF, record::BLOCK_END, 0xFF, record::DIE_ROLL, 2, 6};
    const std::vector<uint8_t> text = plainCommentRecord("Unit 1 vs. Unit 3");
    bytes.insert(bytes.end(), text.begin(), text.end());
    rig.writeRecord(bytes);
    const auto counterAt = [&](int col, int row) {
      const Point at = counterCorner(rig.map.geometry().screenCorner(col, row));
      return Colour::fromPixel(rig.window.surface().row(at.y + 8)[at.x + 9]);
    };
    std::vector<Colour> during;
    rig.pressAtPause(ID_REPLAY_STEP);
    rig.host.queueDialog(DLG_COMMENT_WINDOW, {step::Call{[&](Dialog&) {
                                                during = {counterAt(9, 6), counterAt(9, 7)};
                                              }},
                                              step::Press{ID_OK}});
    rig.replay.run();
    EXPECT_EQ(during, (std::vector<Colour>{testing::SHEET_UNIT_1,
                                           c.defenderCol ? testing::SHEET_UNIT_2 : testing::SHEET_MAP}));
  }
}

TEST(ReplayCommand, CardRecordsAreToldAndTheirCardWindowFollows) {
  ReplayRig rig;
  // Inside the move: the card is shown (deck 0, card 0, slot 1), the move goes on.
  std::vector<uint8_t> bytes = {0xFF, record::MOVE_START, 0, 1, 0xFF, record::UNIT_LIST_END, 2, 2, 3, 3,
                                0xFF, record::CARD_SHOWN, 0, 0, 1, 4, 4, 0xFF, record::MOVE_END};
  rig.writeRecord(bytes);
  const Position before = rig.position();
  rig.pressAtPause(ID_REPLAY_STEP, 4);
  rig.host.queueDialog(DLG_COMMENT_WINDOW, {step::Press{ID_OK}});
  rig.replay.run();
  // Lift and slide to (3,3), then the card window, then the slide to (4,4) and the putting down:
  // the card interrupts the move without ending it.
  const std::vector<int> expected = {DLG_REPLAY_CONTROLS, DLG_REPLAY_CONTROLS, DLG_COMMENT_WINDOW,
                                     DLG_REPLAY_CONTROLS, DLG_REPLAY_CONTROLS};
  EXPECT_EQ(rig.host.dialogsOpened(), expected);
  // The card's sentence and the end of the replay; a third box would mean that the card's text
  // could not be read.
  ASSERT_EQ(rig.host.messageBoxes().size(), 2u);
  EXPECT_EQ(rig.host.messageBoxes()[0].caption, "Show Card");
  EXPECT_EQ(rig.position(), before);
}

}  // namespace
}  // namespace brx
