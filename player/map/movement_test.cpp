/*
 * Tests lifting, carrying and putting down units by playing scripted mouse, button and menu events
 * through a main window on a headless host. Each test arranges stacks in its own module, queues
 * steps with checks between them, and hands the list to run, which plays it and quits. Checks
 * queued as steps see the state at that moment, while those after run see the final state. Results
 * are read from the unit lists, the slot texts, single pixels of the window surface and the
 * playback record file.
 */
#include "player/map/movement.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/map/stacks.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::SHEET_MAP;
using testing::SHEET_UNIT_1;
using testing::SHEET_UNIT_2;
using testing::TempFolder;
using testing::TestModule;
using Units = std::vector<int>;
using Bytes = std::vector<uint8_t>;

using testing::hexCentre;
using testing::mouseAt;

// The 10 x 8 test module with its 33 units, driven through the real main window.
class MovementTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the module is opened into a player whose window
  // already exists.
  MovementTest() {
    const std::string path = module_.write(folder_.str(), "test.kzf");
    testing::openTestModule(player_, path, folder_.str());
  }

  Module& m() { return player_.module; }
  GameState& s() { return player_.state; }
  uint16_t& head(int col, int row) { return m().cell(col, row).stackHead; }
  Units stack(int col, int row) { return listUnits(m(), head(col, row)); }
  Units carried() { return listUnits(m(), s().carriedHead); }
  // The slot goes into the low four bits under a high nibble of F, so slot 2 stores 0xF2. The
  // button text test relies on viewer 2 still seeing such a unit.
  void hide(int unit, int slot) { m().unit(unit).visibility = static_cast<uint8_t>(0xF0 | slot); }

  // Moves the units, top first, out of wherever they are into a stack of their own, where
  // the playback record starts them.
  void place(int col, int row, std::initializer_list<int> units) {
    for (const int n : units) {
      // The old position is what finds the list the unit is in, so unlinking has to come before
      // the position is overwritten.
      UnitRecord& u = m().unit(n);
      unlinkUnit(m(), head(u.posCol, u.posRow), n);
      // The start cell is set along with the position because UNDO takes a unit back there.
      u.posCol = u.startCol = static_cast<uint8_t>(col);
      u.posRow = u.startRow = static_cast<uint8_t>(row);
    }
    // The units are chained in a list of their own first, which keeps the given order. Whatever
    // already stood on the cell ends up beneath them.
    uint16_t list = 0;
    for (const int n : units) appendUnit(m(), list, n);
    putListOnTop(m(), head(col, row), list);
  }

  static step::Mouse move(Point at) { return {mouseAt(MouseEvent::Kind::Move, at)}; }
  static step::Mouse down(Point at) { return {mouseAt(MouseEvent::Kind::Down, at)}; }
  static void click(std::vector<DialogStep>& steps, Point at) {
    steps.push_back(move(at));
    steps.push_back(down(at));
    steps.push_back(step::Mouse{mouseAt(MouseEvent::Kind::Up, at)});
  }
  // A double-click arrives after a complete click on the same point, so the click's own effects,
  // such as listing the stack or recording a waypoint, have already happened when it is handled.
  static void doubleClick(std::vector<DialogStep>& steps, Point at) {
    click(steps, at);
    steps.push_back(step::Mouse{mouseAt(MouseEvent::Kind::DoubleClick, at)});
    steps.push_back(step::Mouse{mouseAt(MouseEvent::Kind::Up, at)});
  }
  static step::Call check(std::function<void()> fn) {
    // The step hands its function a dialog, which the checks don't need because they reach the
    // window through the fixture.
    return {[fn = std::move(fn)](Dialog&) { fn(); }};
  }

  // Runs the window with the steps, then quits without the save question.
  void run(std::vector<DialogStep> steps) {
    // Painting comes first so that the surface holds its picture before a step draws on it or
    // samples a pixel.
    steps.insert(steps.begin(), step::Paint{});
    steps.push_back(check([this] { s().savedFlag = true; }));
    steps.push_back(step::Menu{CMD_QUIT});
    testing::runMainWindow(host_, window_, std::move(steps));
    // A script that ran into problems fails the test even if its checks passed.
    EXPECT_EQ(host_.scriptProblems(), 0);
  }

  std::vector<std::string> slotTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) texts.push_back(window_.text(stackSlotId(i)));
    return texts;
  }
  Bytes record() const {
    // A file that can't be read counts as an empty record, so a test can compare with no bytes in
    // either case.
    const auto bytes = readFile(folder_.file("pb.tmp"));
    return bytes ? *bytes : Bytes{};
  }

  // The order of these members matters: the host takes the folder's path, the player takes the
  // host and the window takes the player. Destruction runs the other way, so the window goes
  // first.
  TempFolder folder_;
  HeadlessHost host_{folder_.str()};
  TestModule module_;
  Player player_{host_};
  MainWindow window_{player_};
};

// Builds the expected slot text: the name cut or filled to 13 characters, then one for the state
// and one for the moved mark, 15 in all.
std::string padded(const std::string& name, char state = ' ', char moved = ' ') {
  std::string t = name;
  t.resize(13, ' ');
  return t + state + moved;
}

TEST_F(MovementTest, TheStackListShowsOnlyVisibleUnitsAndLiftingKeepsHiddenOnesInPlace) {
  // A (1), H (2, hidden from the observer), B (3) in hex (2, 2).
  place(2, 2, {1, 2, 3});
  hide(2, 4);
  std::vector<DialogStep> steps;
  click(steps, hexCentre(2, 2));
  steps.push_back(check([this] {
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{padded("Unit 1"), padded("Unit 3"), "", "", "", ""}));
    // StackSlots counts the shown slots from 1, while stackSlotId and slotTexts count from 0. The
    // hidden unit 2 takes no slot, so unit 3 is in slot 2.
    EXPECT_EQ(s().StackSlots[1], 1);
    EXPECT_EQ(s().StackSlots[2], 3);
  }));
  steps.push_back(step::Press{stackSlotId(1)});
  steps.push_back(check([this] {
    EXPECT_EQ(carried(), (Units{3}));
    EXPECT_EQ(stack(2, 2), (Units{1, 2}));
    EXPECT_EQ(slotTexts()[0], padded("Unit 1"));
    EXPECT_EQ(slotTexts()[1], "");
    // Lifting in movement mode enables the carried-unit items.
    EXPECT_FALSE(window_.menuItem(CMD_FACE_LEFT).grayed);
    EXPECT_FALSE(window_.menuItem(CMD_STEP_1).grayed);
  }));
  // A joins the carried list behind B, H stays.
  steps.push_back(step::Press{stackSlotId(0)});
  steps.push_back(check([this] {
    EXPECT_EQ(carried(), (Units{3, 1}));
    EXPECT_EQ(stack(2, 2), (Units{2}));
    EXPECT_EQ(slotTexts()[0], "");
  }));
  run(std::move(steps));
}

// With unit 1 lifted, hidden unit 2 heads the list, yet the hex has to draw unit 3, the first one
// the viewer may see.
TEST_F(MovementTest, SlotOneLiftsTheTopAndTheHiddenUnitMovesUp) {
  place(2, 2, {1, 2, 3});
  hide(2, 4);
  std::vector<DialogStep> steps;
  click(steps, hexCentre(2, 2));
  steps.push_back(step::Press{stackSlotId(0)});
  run(std::move(steps));
  EXPECT_EQ(carried(), (Units{1}));
  EXPECT_EQ(stack(2, 2), (Units{2, 3}));
  // The hex shows its new top counter, B (image 2), at once.
  const Point corner{24 * 2 + 136 + 2, 36 + 4};
  // The corner works out to (186, 40), so the sampled pixel is (195, 48).
  EXPECT_EQ(window_.surface().pixel(corner.x + 9, corner.y + 8), SHEET_UNIT_2);
}

TEST_F(MovementTest, DoubleClickLiftsTheVisibleUnitsAndPutsThemOnTopInOrder) {
  place(2, 2, {1, 2, 3});
  hide(2, 4);
  place(5, 4, {10, 11});
  std::vector<DialogStep> steps;
  // The lift takes 1 and 3 out around hidden unit 2, which stays behind as the whole stack of the
  // hex.
  doubleClick(steps, hexCentre(2, 2));
  steps.push_back(check([this] {
    EXPECT_EQ(carried(), (Units{1, 3}));
    EXPECT_EQ(stack(2, 2), (Units{2}));
    EXPECT_EQ(s().pickupCol, 2);
    EXPECT_EQ(s().pickupRow, 2);
  }));
  doubleClick(steps, hexCentre(5, 4));
  steps.push_back(check([this] {
    EXPECT_EQ(s().carriedHead, 0);
    // The carried list goes on top as a block, so 1 and 3 keep their order and 10 and 11 follow
    // unchanged. Only the units that arrived get the moved flag.
    EXPECT_EQ(stack(5, 4), (Units{1, 3, 10, 11}));
    for (const int n : {1, 3}) {
      EXPECT_EQ(m().unit(n).posCol, 5);
      EXPECT_EQ(m().unit(n).posRow, 4);
      EXPECT_TRUE(m().unit(n).flags & FLAG_MOVED);
    }
    EXPECT_FALSE(m().unit(10).flags & FLAG_MOVED);
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{padded("Unit 1", ' ', 'M'), padded("Unit 3", ' ', 'M'),
                                                     padded("Unit 10"), padded("Unit 11"), "", ""}));
    EXPECT_TRUE(window_.menuItem(CMD_FACE_LEFT).grayed);
    EXPECT_EQ(window_.text(ID_HEX_NAME), "");
    // The put-down forgot the order of the stack it was lifted from; the new list keeps its own.
    EXPECT_EQ(m().unit(2).pickupNext, 0);
    for (const int n : stack(5, 4)) EXPECT_EQ(m().unit(n).pickupNext, m().unit(n).next) << n;
  }));
  run(std::move(steps));
}

TEST_F(MovementTest, UnitsFromOneHexOnlyJoinWhileTheMoveIsUnrecorded) {
  place(2, 2, {1, 2});
  place(4, 2, {5, 6});
  std::vector<DialogStep> steps;
  click(steps, hexCentre(2, 2));
  steps.push_back(step::Press{stackSlotId(0)});
  // Another hex's list: its buttons lift nothing. The click also records the move.
  click(steps, hexCentre(4, 2));
  steps.push_back(step::Press{stackSlotId(0)});
  steps.push_back(check([this] { EXPECT_EQ(carried(), (Units{1})); }));
  // Unit 2 is listed on the pickup hex again, but the waypoint at (4, 2) has already started the
  // record with unit 1 alone, so the button must not add it.
  click(steps, hexCentre(2, 2));
  steps.push_back(step::Press{stackSlotId(0)});
  run(std::move(steps));
  EXPECT_EQ(carried(), (Units{1}));
  EXPECT_EQ(stack(2, 2), (Units{2}));
  EXPECT_EQ(stack(4, 2), (Units{5, 6}));
}

TEST_F(MovementTest, ButtonTextsCarryTheStateMarks) {
  place(3, 3, {1, 2, 3, 4, 5});
  // Hidden by the viewer himself (shown, marked H) wins over D and C.
  hide(1, 2);
  // Unit 1 is also declared, so its H shows that the hidden mark comes before D. Unit 2 has a
  // negative declaration and the combat flag, so its D shows that any sign counts and that D comes
  // before C.
  m().unit(1).declaration = 1;
  m().unit(2).declaration = -3;
  m().unit(2).flags = FLAG_COMBAT | FLAG_MOVED;
  m().unit(3).flags = FLAG_COMBAT;
  m().unit(4).flags = FLAG_MOVED;
  std::vector<DialogStep> steps;
  // The viewer is changed before the click because the list is worked out when the stack is
  // listed. Unit 1 would otherwise be left out.
  steps.push_back(check([this] { s().viewer = 2; }));
  click(steps, hexCentre(3, 3));
  steps.push_back(check([this] {
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{padded("Unit 1", 'H'), padded("Unit 2", 'D', 'M'),
                                                     padded("Unit 3", 'C'), padded("Unit 4", ' ', 'M'),
                                                     padded("Unit 5"), ""}));
    // The pictures beside the buttons.
    EXPECT_EQ(window_.surface().pixel(STACK_PICTURE_X + 9, STACK_PICTURE_Y + 8), SHEET_UNIT_1);
    EXPECT_EQ(window_.surface().pixel(STACK_PICTURE_X + 9, STACK_PICTURE_Y + 4 * STACK_PICTURE_PITCH + 8),
              SHEET_UNIT_2);
    EXPECT_NE(window_.surface().pixel(STACK_PICTURE_X + 9, STACK_PICTURE_Y + 5 * STACK_PICTURE_PITCH + 8),
              SHEET_UNIT_2);
  }));
  steps.push_back(check([this] { s().useAltUnitNames = true; }));
  // The second click lists the stack again, so the texts are built anew with the other names.
  click(steps, hexCentre(3, 3));
  run(std::move(steps));
  EXPECT_EQ(slotTexts()[4], padded("U5"));
}

TEST_F(MovementTest, TheStackListScrollsWithinTheVisibleUnitsAndBeepsAtTheEnds) {
  // Eight visible units and a hidden one at the bottom.
  place(2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  hide(9, 3);
  std::vector<DialogStep> steps;
  click(steps, hexCentre(2, 2));
  // The list starts at scroll 1, its top, so moving up changes nothing and beeps.
  steps.push_back(step::Spin{ID_STACK_SCROLL, +1});
  steps.push_back(check([this] {
    EXPECT_EQ(host_.beeps(), 1);
    EXPECT_EQ(s().stackScroll, 1);
  }));
  // Eight visible units in six slots allow scroll positions 1 to 8 - 6 + 1 = 3. Two steps reach 3
  // and the third beeps. The hidden unit 9 must not add a position.
  for (int i = 0; i < 3; ++i) steps.push_back(step::Spin{ID_STACK_SCROLL, -1});
  steps.push_back(check([this] {
    EXPECT_EQ(host_.beeps(), 2);
    EXPECT_EQ(s().stackScroll, 3);
    EXPECT_EQ(slotTexts()[0], padded("Unit 3"));
    EXPECT_EQ(slotTexts()[5], padded("Unit 8"));
    // Entry 0 holds the visible unit just above the first slot, here unit 2 above unit 3.
    EXPECT_EQ(s().StackSlots[0], 2);
  }));
  // Lifting slot 6 while scrolled moves the list up by one.
  steps.push_back(step::Press{stackSlotId(5)});
  steps.push_back(check([this] {
    EXPECT_EQ(carried(), (Units{8}));
    // Seven visible units remain, so the last position is now 2 and the list shows units 2 to 7
    // without an empty slot.
    EXPECT_EQ(s().stackScroll, 2);
    EXPECT_EQ(slotTexts()[0], padded("Unit 2"));
  }));
  // The first step goes from 2 to 1 and the second meets the top, which gives the third beep.
  steps.push_back(step::Spin{ID_STACK_SCROLL, +1});
  steps.push_back(step::Spin{ID_STACK_SCROLL, +1});
  run(std::move(steps));
  EXPECT_EQ(s().stackScroll, 1);
  EXPECT_EQ(host_.beeps(), 3);
}

TEST_F(MovementTest, TheForcepoolButtonListsLiftsAndTakesUnits) {
  place(2, 2, {1, 2});
  // Forcepool cells lie in the row rows + 1, with forcepool 0 in column 2 and forcepool 1 in
  // column 3.
  const int poolCol = 3, holding = m().rows + 1;     // forcepool 1
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  steps.push_back(step::SelectIndex{ID_FORCEPOOL_LIST, 1});
  // The checks capture these locals by reference, which holds because run plays them before the
  // test returns.
  steps.push_back(check([&] {
    EXPECT_EQ(window_.text(ID_FORCEPOOL), "Eliminated");
    EXPECT_EQ(s().selCol, poolCol);
    EXPECT_EQ(s().selRow, holding);
    EXPECT_EQ(slotTexts()[0], "");
  }));
  // Units are being carried, so this double-click puts them into the selected forcepool. The same
  // step further down, with nothing carried, lifts them.
  steps.push_back(step::DoubleClick{ID_FORCEPOOL});
  steps.push_back(check([&] {
    EXPECT_EQ(s().carriedHead, 0);
    EXPECT_EQ(stack(poolCol, holding), (Units{1, 2}));
    EXPECT_EQ(m().unit(1).posCol, poolCol);
    EXPECT_EQ(slotTexts()[1], padded("Unit 2"));
    EXPECT_TRUE(window_.menuItem(CMD_FACE_LEFT).grayed);
  }));
  // Hidden units in a forcepool are taken with the rest.
  steps.push_back(check([&] { hide(2, 6); }));
  steps.push_back(step::DoubleClick{ID_FORCEPOOL});
  steps.push_back(check([&] {
    EXPECT_EQ(carried(), (Units{1, 2}));
    EXPECT_EQ(head(poolCol, holding), 0);
    EXPECT_EQ(s().pickupCol, poolCol);
    // A forcepool lift leaves the menu items as they were.
    EXPECT_TRUE(window_.menuItem(CMD_FACE_LEFT).grayed);
  }));
  doubleClick(steps, hexCentre(6, 5));
  run(std::move(steps));
  EXPECT_EQ(stack(6, 5), (Units{1, 2}));
  EXPECT_EQ(s().carriedHead, 0);
}

TEST_F(MovementTest, TheCarriedCounterFollowsTheMouseOverItsSavedBackground) {
  place(2, 2, {1});
  const Point there{250, 100};
  // The counter's corner is (263, 125), so the pixel sampled within it is (272, 133).
  const Point counter{there.x + CARRIED_OFFSET_X, there.y + CARRIED_OFFSET_Y};
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  steps.push_back(move(there));
  steps.push_back(check([&] {
    EXPECT_EQ(window_.surface().pixel(counter.x + 9, counter.y + 8), SHEET_UNIT_1);
    EXPECT_TRUE(window_.movement().carriedCounterDrawn());
  }));
  // The saved square starts at (261, 122) and is 25 wide, so a move of 60 draws the counter clear
  // of it. The old pixel shows the map again only if the background was put back.
  steps.push_back(move({there.x + 60, there.y}));
  steps.push_back(check([&] {
    EXPECT_EQ(window_.surface().pixel(counter.x + 9, counter.y + 8), SHEET_MAP);
    EXPECT_EQ(window_.surface().pixel(counter.x + 69, counter.y + 8), SHEET_UNIT_1);
  }));
  // Leaving the map takes it off; a repaint marks it as not drawn.
  steps.push_back(move({50, 300}));
  steps.push_back(check([&] {
    EXPECT_EQ(window_.surface().pixel(counter.x + 69, counter.y + 8), SHEET_MAP);
    EXPECT_FALSE(window_.movement().carriedCounterDrawn());
  }));
  steps.push_back(move(there));
  // The repaint replaces the pixels under the counter. Were it still marked as drawn, the next
  // move would put back an outdated background.
  steps.push_back(step::Paint{});
  steps.push_back(check([&] { EXPECT_FALSE(window_.movement().carriedCounterDrawn()); }));
  steps.push_back(move(there));
  steps.push_back(check([&] {
    EXPECT_EQ(window_.surface().pixel(counter.x + 9, counter.y + 8), SHEET_UNIT_1);
  }));
  run(std::move(steps));
}

// A whole forcepool is lifted, hidden units too; the counter under the mouse must not show
// one the viewer may not see.
TEST_F(MovementTest, TheCarriedCounterNeverShowsAUnitHiddenFromTheViewer) {
  const int poolCol = 2, holding = m().rows + 1;  // forcepool 0
  place(poolCol, holding, {1, 2});
  hide(1, 6);
  const Point there{250, 100};
  const Point counter{there.x + CARRIED_OFFSET_X, there.y + CARRIED_OFFSET_Y};
  std::vector<DialogStep> steps;
  // No forcepool has been selected, so the button acts on forcepool 0.
  steps.push_back(step::DoubleClick{ID_FORCEPOOL});
  steps.push_back(move(there));
  steps.push_back(check([&] {
    EXPECT_EQ(carried(), (Units{1, 2}));
    // Unit 1 heads the carried list but is hidden, so the counter shows unit 2.
    EXPECT_EQ(window_.surface().pixel(counter.x + 9, counter.y + 8), SHEET_UNIT_2);
  }));
  run(std::move(steps));
}

TEST_F(MovementTest, ASimpleMoveIsRecordedAsMoveStartWaypointsAndMoveEnd) {
  place(2, 2, {1, 33});
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  click(steps, hexCentre(3, 2));
  click(steps, hexCentre(4, 3));
  doubleClick(steps, hexCentre(5, 3));
  run(std::move(steps));
  // FF F1 is followed by the units as two bytes each, high byte first: 1 and 33. FF F7 is followed
  // by column and row pairs, starting with the pickup cell (2, 2), and FF F8 ends the move. The
  // target (5, 3) appears once although it got both a click and a double-click.
  EXPECT_EQ(record(), (Bytes{0xFF, 0xF1, 0, 1, 0, 33, 0xFF, 0xF7, 2, 2, 3, 2, 4, 3, 5, 3, 0xFF, 0xF8}));
  EXPECT_EQ(stack(5, 3), (Units{1, 33}));
}

TEST_F(MovementTest, PuttingAStackBackOnItsOwnHexRecordsOnlyMoveEnd) {
  place(2, 2, {1, 2});
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  doubleClick(steps, hexCentre(2, 2));
  run(std::move(steps));
  // No other cell was visited, so neither units nor waypoints are written and the moved flag stays
  // clear.
  EXPECT_EQ(record(), (Bytes{0xFF, 0xF8}));
  EXPECT_EQ(stack(2, 2), (Units{1, 2}));
  EXPECT_FALSE(m().unit(1).flags & FLAG_MOVED);
}

TEST_F(MovementTest, ForcepoolPutDownWithoutAMapClickRecordsItsCell) {
  place(2, 2, {1});
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  steps.push_back(step::DoubleClick{ID_FORCEPOOL});
  run(std::move(steps));
  const uint8_t holding = static_cast<uint8_t>(m().rows + 1);
  // There was no map click to write the target, so the put-down itself adds the pool cell (2, rows
  // + 1) after the pickup cell.
  EXPECT_EQ(record(), (Bytes{0xFF, 0xF1, 0, 1, 0xFF, 0xF7, 2, 2, 2, holding, 0xFF, 0xF8}));
}

TEST_F(MovementTest, InCombatADoubleClickOnAnotherHexShowsMessageNineAndKeepsTheUnits) {
  place(2, 2, {1});
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  // The phase changes only after the lift, so the unit is already carried when combat begins.
  steps.push_back(check([this] { s().phase = Phase::Combat; }));
  doubleClick(steps, hexCentre(4, 4));
  steps.push_back(check([this] {
    EXPECT_EQ(carried(), (Units{1}));
    ASSERT_EQ(host_.messageBoxes().size(), 1u);
    EXPECT_EQ(host_.messageBoxes()[0].text, "Press the \"Release\" button to put units down in combat mode.");
  }));
  // Its own hex takes it back and lifts the hex's visible units with it; nothing is
  // recorded in combat.
  doubleClick(steps, hexCentre(2, 2));
  run(std::move(steps));
  EXPECT_EQ(carried(), (Units{1}));
  EXPECT_EQ(stack(2, 2), Units{});
  EXPECT_EQ(record(), Bytes{});
}

TEST_F(MovementTest, TheWindowRoutesResetAndUndoToTheirHandlers) {
  place(2, 2, {1});
  std::vector<DialogStep> steps;
  doubleClick(steps, hexCentre(2, 2));
  // This click starts a record, so there is something for UNDO to complete and for the reset to
  // clear.
  click(steps, hexCentre(4, 4));
  // Refused while carrying.
  steps.push_back(step::Menu{CMD_RESET_RECORDER});
  steps.push_back(check([this] {
    ASSERT_EQ(host_.messageBoxes().size(), 1u);
    EXPECT_EQ(host_.messageBoxes()[0].text,
              "This function is not available in combat mode or if there are units being held");
  }));
  // UNDO takes the unit back to its start cell and records the put-down.
  steps.push_back(step::Press{ID_UNDO});
  steps.push_back(check([this] {
    EXPECT_EQ(s().carriedHead, 0);
    EXPECT_EQ(stack(2, 2), (Units{1}));
    EXPECT_FALSE(record().empty());
  }));
  // The answer is queued before the menu step because the question comes up while that step runs.
  // It is the second message box, after the refusal.
  steps.push_back(check([this] { host_.queueMessageAnswer(MessageAnswer::Yes); }));
  steps.push_back(step::Menu{CMD_RESET_RECORDER});
  run(std::move(steps));
  EXPECT_TRUE(record().empty());
  EXPECT_EQ(host_.messageBoxes().size(), 2u);
}

}  // namespace
}  // namespace brx
