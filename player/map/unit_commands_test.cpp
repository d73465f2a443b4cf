/*
 * Tests the unit state commands at three levels: the rules on bare records, the commands through
 * handleMenu, and key presses through the main window. The fixture puts units 2, 3 and 4 on (3, 3)
 * and gives them the first values 3, 5 and 4, which the expected totals build on. Tests of
 * recorded moves lift the stack with a double click, run menu commands and put it down with a
 * second double click, then compare the whole record byte by byte. The order of markers is
 * therefore part of what is checked, not just their presence.
 */
#include "player/map/unit_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/keys.h"
#include "player/map/unit_test_rig.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "player/core/preferences.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::UnitRig;
using Bytes = std::vector<uint8_t>;

// A unit that has exactly the steps given.
UnitRecord unitWithSteps(std::initializer_list<int> steps, int current = 0) {
  UnitRecord u;
  // The image number is k + 1 so that it is never 0, because a zero image means that the step is
  // missing.
  for (const int k : steps) u.stepImage[k] = static_cast<uint16_t>(k + 1);
  u.step = static_cast<uint8_t>(current);
  return u;
}

struct StepCase {
  std::initializer_list<int> steps;
  int from;
  int select;  // 0-based: "Select step 4" is 3
  int expected;
};

TEST(UnitRules, SelectStepTakesTheHighestExistingStepBelowAboveZero) {
  const StepCase cases[] = {
      {{0, 1, 5}, 0, 3, 1},     // no step 4 or 3: step 2 of the menu
      {{0, 1, 5}, 0, 5, 5},
      {{0}, 0, 3, 0},           // step 0 only: nothing changes
      {{0}, 0, 0, 0},
      {{0, 1, 2}, 1, 2, 2},
      {{0, 1, 2}, 0, 3, 2},     // step 3 is never shown when it does not exist
      {{0, 1, 2, 3}, 3, 0, 0},  // step 0 always exists
      {{0, 2}, 2, 1, 2},        // missing step 1, nothing above 0 below it: stays
  };
  for (const StepCase& c : cases) {
    UnitRecord u = unitWithSteps(c.steps, c.from);
    selectStep(u, c.select);
    EXPECT_EQ(u.step, c.expected) << "from " << c.from << " select " << c.select;
  }
}

TEST(UnitRules, FlipsPairStepsAndNeedTheOtherSide) {
  UnitRecord u = unitWithSteps({0, 1, 2});
  flipFaceDown(u);
  EXPECT_EQ(u.step, 1);
  // Step 2 exists here, so this also shows that a flip stays within its pair and does not run from
  // 1 on to 2.
  flipFaceDown(u);  // already face-down
  EXPECT_EQ(u.step, 1);
  flipFaceUp(u);
  EXPECT_EQ(u.step, 0);
  u.step = 2;
  flipFaceDown(u);  // step 3 missing
  EXPECT_EQ(u.step, 2);
  UnitRecord v = unitWithSteps({0, 1, 2, 3, 4, 5}, 5);
  flipFaceUp(v);
  EXPECT_EQ(v.step, 4);
  flipFaceDown(v);
  EXPECT_EQ(v.step, 5);
  // Steps 0, 1 and 5: step 4 is missing, so step 5 has no face to turn up to.
  UnitRecord w = unitWithSteps({0, 1, 5}, 5);
  flipFaceUp(w);
  EXPECT_EQ(w.step, 5);
}

// The wrap from 0x20 to 0x01 matters most: the plain shift gives 0x40, which is the corner bit,
// and it must not leak into the facing. In 0xC4 turned right only the low six bits move, giving
// 0xC8.
TEST(UnitRules, FacingTurnsWithinSixDirectionsAndKeepsCornerAndShownBits) {
  struct Case {
    uint8_t from;
    bool right;
    uint8_t expected;
  } cases[] = {
      {0x80 | 0x20, true, 0x80 | 0x01},   // bit 5 -> bit 0
      {0x80 | 0x01, false, 0x80 | 0x20},  // bit 0 -> bit 5
      {0xC0 | 0x04, true, 0xC0 | 0x08},   // corner bit kept
      {0xC0 | 0x04, false, 0xC0 | 0x02},
      {0x80, true, 0x81},                 // no direction yet: bit 0
      {0x80, false, 0x81},
      {0x04, true, 0x04},                 // facing off: not rotated
      {0x44, false, 0x44},
  };
  for (const Case& c : cases) {
    UnitRecord u;
    u.facing = c.from;
    c.right ? faceRight(u) : faceLeft(u);
    EXPECT_EQ(u.facing, c.expected) << "from " << int(c.from) << (c.right ? " right" : " left");
  }
  // Showing the facing adds a direction only when there is none: 0x10 keeps its own, while 0x40
  // gains bit 0. Turning it off clears the top bit alone, so 0xC1 becomes 0x41.
  UnitRecord u;
  u.facing = 0x10;
  setFacingShown(u, true);
  EXPECT_EQ(u.facing, 0x90);  // bit 4 stays the only direction
  u.facing = 0x40;
  setFacingShown(u, true);
  EXPECT_EQ(u.facing, 0xC1);
  setFacingShown(u, false);
  EXPECT_EQ(u.facing, 0x41);
}

class UnitCommandsTest : public ::testing::Test {
 protected:
  // The first index of stepValue is the value and the second the step. Lowest 3, highest 5 and
  // total 12 all differ, so a mix-up of modes shows in the label.
  void SetUp() override {
    rig.unit(2).stepValue[0][0] = 3;
    rig.unit(3).stepValue[0][0] = 5;
    rig.unit(4).stepValue[0][0] = 4;
    rig.stack(3, 3, {2, 3, 4});
  }
  // Writes the two mode bits directly, so labels and menu texts stay as they were until a command
  // or a call refreshes them.
  void setMode(int v, int mode) {
    Module& m = rig.m();
    m.ValueTotalModes = static_cast<uint16_t>((m.ValueTotalModes & ~(3 << (2 * v))) | (mode << (2 * v)));
  }
  void menu(int id) { EXPECT_TRUE(rig.commands.handleMenu(id)) << id; }
  std::string text(int id) { return rig.window.text(id); }
  std::string menuText(int id) { return rig.window.menuItem(id).text; }
  bool grayed(int id) { return rig.window.menuItem(id).grayed; }

  UnitRig rig;
};

TEST_F(UnitCommandsTest, ValueTotalsFollowTheModeOverVisibleUnitsOnly) {
  const struct {
    int mode;
    const char* figure;
  } cases[] = {{1, "3"}, {2, "5"}, {3, "12"}, {0, "0"}};
  for (const auto& c : cases) {
    setMode(0, c.mode);
    rig.commands.updateValueTotals(rig.m().cell(3, 3).stackHead);
    EXPECT_EQ(text(ID_VALUE_TOTAL_1), c.figure) << "mode " << c.mode;
    EXPECT_EQ(text(ID_UNIT_COUNT), "3 units");
  }
  // Hidden from the observer at the keyboard: left out of figures and count.
  setMode(0, 3);
  rig.unit(3).visibility = 0xF2;
  rig.commands.updateValueTotals(rig.m().cell(3, 3).stackHead);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "7");
  EXPECT_EQ(text(ID_UNIT_COUNT), "2 units");
  // Now the head of the list is hidden as well, so the figure has to start from unit 4, the first
  // visible one. Before this, hiding unit 3 took 5 from 12 and left 7.
  rig.unit(2).visibility = 0xF2;
  rig.commands.updateValueTotals(rig.m().cell(3, 3).stackHead);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "4");
  EXPECT_EQ(text(ID_UNIT_COUNT), "1 unit");
  // An empty list must overwrite the labels with zeros, not leave the last stack's figures
  // standing.
  rig.commands.updateValueTotals(0);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "0");
  EXPECT_EQ(text(ID_UNIT_COUNT), "0 units");
}

TEST_F(UnitCommandsTest, ValueItemCyclesLowestHighestTotalAndRewritesTotals) {
  setMode(0, 3);
  // The stack has to be listed first, because the value command totals the stack that is shown,
  // not the one under the cursor.
  rig.movement.showStack(rig.m().cell(3, 3).stackHead);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "12");
  const struct {
    const char* item;
    const char* figure;
  } expected[] = {{"Att\tLowest", "3"}, {"Att\tHighest", "5"}, {"Att\tTotal", "12"}, {"Att\tLowest", "3"}};
  // The fourth choice comes round to lowest again. Nothing relists the stack between the choices,
  // so each figure comes from the command itself.
  for (const auto& e : expected) {
    menu(CMD_VALUE_1);
    EXPECT_EQ(menuText(CMD_VALUE_1), e.item);
    EXPECT_EQ(text(ID_VALUE_TOTAL_1), e.figure);
  }
  // None goes to lowest; the other items keep their modes' texts.
  setMode(3, 0);
  menu(CMD_VALUE_1 + 3);
  EXPECT_EQ(menuText(CMD_VALUE_1 + 3), "Rng\tLowest");
  EXPECT_EQ(menuText(CMD_VALUE_1 + 1), "Def\tLowest");
  EXPECT_EQ(menuText(CMD_VALUE_1 + 2), "Mov\tHighest");
}

TEST_F(UnitCommandsTest, CarriedCommandsWithNothingCarriedChangeNothing) {
  // Gives unit 2 a step to go to and a shown facing. Without them the commands would leave it
  // unchanged even if they ran, and the checks would prove nothing.
  rig.unit(2).stepImage[2] = 9;
  rig.unit(2).facing = 0x81;
  for (const int id : {CMD_STEP_1 + 2, CMD_FACE_LEFT, CMD_FACE_RIGHT, CMD_FACE_CORNER, CMD_FACE_SIDE, CMD_FACING_ON,
                       CMD_FACING_OFF, CMD_FLIP_CARRIED_UP, CMD_FLIP_CARRIED_DOWN, CMD_SHOW_HELD_UNITS})
    menu(id);
  EXPECT_EQ(rig.unit(2).step, 0);
  EXPECT_EQ(rig.unit(2).facing, 0x81);
  EXPECT_FALSE(rig.s().flippedUp || rig.s().flippedDown);
  // No record file may appear, since a command that is turned away must not write the pending move
  // start either.
  EXPECT_FALSE(std::filesystem::exists(rig.movement.recorder().path()));
  EXPECT_TRUE(rig.s().savedFlag);
}

TEST_F(UnitCommandsTest, FaceLeftOnTheSpotRecordsMoveStartFirstThenTheMarker) {
  for (const int n : {2, 3, 4}) rig.unit(n).facing = 0x81;
  rig.doubleClick(3, 3);
  ASSERT_EQ(rig.carried(), (std::vector<int>{2, 3, 4}));
  menu(CMD_FACE_LEFT);
  // Direction 0x01 turned left wraps to 0x20, and with the shown bit that is 0xA0.
  for (const int n : {2, 3, 4}) EXPECT_EQ(rig.unit(n).facing, 0xA0);
  // Puts the units down where they were lifted. They never left (3, 3), so the move start holds
  // that cell twice, and the facing marker stands between it and the end of the move.
  rig.movement.mapDoubleClick();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0, 4, 0xFF, 0xF7, 3, 3, 3, 3, 0xFF, 0xE2, 0xFF, 0xF8}));
  EXPECT_FALSE(rig.s().savedFlag);
}

TEST_F(UnitCommandsTest, StepAndFacingMarkersFollowOneMoveStart) {
  rig.unit(2).stepImage[1] = 9;
  rig.doubleClick(3, 3);
  menu(CMD_STEP_1 + 1);
  menu(CMD_STEP_1 + 3);  // unit 2 has no step 4 or 3: it stays on "step 2"
  menu(CMD_FACING_ON);
  menu(CMD_FACE_CORNER);
  menu(CMD_FACE_RIGHT);
  menu(CMD_FACE_SIDE);
  menu(CMD_FACING_OFF);
  EXPECT_EQ(rig.unit(2).step, 1);
  EXPECT_EQ(rig.unit(3).step, 0);
  // The facing goes through 0x81 when shown, 0xC1 with the corner, 0xC2 after the turn, 0x82 on
  // the side and 0x02 when off. The direction outlives the hiding.
  EXPECT_EQ(rig.unit(2).facing, 0x02);
  rig.movement.mapDoubleClick();
  // The second step marker holds 3, the step asked for, although unit 2 stayed on step 1. One move
  // start covers all seven commands.
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0, 4, 0xFF, 0xF7, 3, 3, 3, 3,  //
                                 0xFF, 0xE0, 1, 0, 0xFF, 0xE0, 3, 0, 0xFF, 0xE6, 0xFF, 0xE4, 0xFF, 0xE1,
                                 0xFF, 0xE3, 0xFF, 0xE5, 0xFF, 0xF8}));
}

TEST_F(UnitCommandsTest, FlippingUpThenDownRecordsOnlyFaceDownAtThePutDown) {
  for (const int n : {2, 3, 4}) rig.unit(n).stepImage[1] = 9;
  // Unit 4 starts face-down, so the flip up changes it alone, and the flip down afterwards changes
  // all three.
  rig.unit(4).step = 1;
  rig.doubleClick(3, 3);
  menu(CMD_FLIP_CARRIED_UP);
  EXPECT_EQ(rig.unit(4).step, 0);
  EXPECT_TRUE(rig.s().flippedUp);
  menu(CMD_FLIP_CARRIED_DOWN);
  for (const int n : {2, 3, 4}) EXPECT_EQ(rig.unit(n).step, 1);
  EXPECT_FALSE(rig.s().flippedUp);
  EXPECT_TRUE(rig.s().flippedDown);
  rig.movement.mapDoubleClick();
  // Only one flip marker stands before the end of the move, the one for face-down; the earlier
  // flip up leaves no trace. The put-down also clears the flag, so the next move starts without a
  // flip.
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0, 4, 0xFF, 0xF7, 3, 3, 3, 3, 0xFF, 0xF6, 0xFF, 0xF8}));
  EXPECT_FALSE(rig.s().flippedDown);
}

TEST_F(UnitCommandsTest, FlipAllAppliesToEveryUnitAndIsRecorded) {
  for (const int n : {2, 3}) rig.unit(n).stepImage[1] = 9;
  rig.unit(4).step = 0;  // no step 1: stays
  menu(CMD_FLIP_ALL_DOWN);
  EXPECT_EQ(rig.unit(2).step, 1);
  EXPECT_EQ(rig.unit(3).step, 1);
  EXPECT_EQ(rig.unit(4).step, 0);
  menu(CMD_FLIP_ALL_UP);
  EXPECT_EQ(rig.unit(2).step, 0);
  // Both flips are in the record, since these are written at once and not held for a put-down.
  // Nothing is carried, so no move start comes before them.
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF4, 0xFF, 0xF3}));
}

TEST_F(UnitCommandsTest, FlipAllRelistsTheShownStackWithItsNewFacesAndTotals) {
  setMode(0, 3);
  rig.unit(2).stepImage[1] = 9;
  rig.unit(2).stepValue[0][1] = 1;  // face-down, 3 becomes 1
  // Units 3 and 4 get no back side and keep their values 5 and 4, so the total face-down is 1 + 5
  // + 4 = 10.
  for (const int n : {3, 4}) rig.unit(n).stepImage[1] = 0;
  rig.movement.showStack(rig.m().cell(3, 3).stackHead);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "12");
  menu(CMD_FLIP_ALL_DOWN);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "10");
  menu(CMD_FLIP_ALL_UP);
  EXPECT_EQ(text(ID_VALUE_TOTAL_1), "12");
}

TEST_F(UnitCommandsTest, ClearFlagsClearsEveryUnitAndRelistsTheCursorStack) {
  rig.unit(2).flags = FLAG_MOVED | FLAG_COMBAT;
  // Unit 20 is not in the stack at the cursor; it shows that the clearing reaches units outside
  // the list.
  rig.unit(20).flags = FLAG_MOVED;
  rig.click(3, 3);
  // From position 13 the slot text holds the two flag letters, combat first. A cleared flag leaves
  // a blank, so the other letter keeps its place.
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(13), "CM");
  menu(CMD_CLEAR_MOVEMENT_FLAGS);
  EXPECT_EQ(rig.unit(20).flags, 0);
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(13), "C ");
  menu(CMD_CLEAR_COMBAT_FLAGS);
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(13), "  ");
  EXPECT_EQ(rig.unit(2).flags, 0);
}

TEST_F(UnitCommandsTest, NameItemsChangeTheirTexts) {
  // The click lists the stack, so that slot 1 shows the change of names straight away.
  rig.click(3, 3);
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(0, 6), "Unit 2");
  menu(CMD_ALT_UNIT_NAMES);
  EXPECT_EQ(menuText(CMD_ALT_UNIT_NAMES), "Use Primary Unit Names");
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(0, 3), "U2 ");
  menu(CMD_ALT_UNIT_NAMES);
  EXPECT_EQ(menuText(CMD_ALT_UNIT_NAMES), "Use Alternate Unit Names");
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(0, 6), "Unit 2");
  menu(CMD_ALT_HEX_NAMES);
  EXPECT_TRUE(rig.s().useAltHexNames);
  EXPECT_EQ(menuText(CMD_ALT_HEX_NAMES), "Use Primary Hex Names");
  menu(CMD_ALT_HEX_NAMES);
  EXPECT_EQ(menuText(CMD_ALT_HEX_NAMES), "Use Alternate Hex Names");
}

TEST_F(UnitCommandsTest, ShowHeldUnitsListsTheCarriedUnitsWhoseButtonsLiftNothing) {
  rig.stack(5, 5, {7, 8});
  rig.click(3, 3);
  // Slots count from 1, so slot 2 of the stack 2, 3, 4 is unit 3. The click on (5, 5) then lists
  // the units there while unit 3 is still carried.
  rig.movement.pickFromSlot(2);  // unit 3
  rig.click(5, 5);
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(0, 6), "Unit 7");
  menu(CMD_SHOW_HELD_UNITS);
  EXPECT_EQ(text(ID_STACK_SLOT_1).substr(0, 6), "Unit 3");
  EXPECT_EQ(text(ID_STACK_SLOT_2), "");
  // Slot 1 now shows a unit that is already carried. Picking it must neither add it a second time
  // nor take a unit from the stack at the cursor.
  rig.movement.pickFromSlot(1);
  EXPECT_EQ(rig.carried(), (std::vector<int>{3}));
  EXPECT_EQ(rig.stackOf(5, 5), (std::vector<int>{7, 8}));
}

TEST_F(UnitCommandsTest, FacingColourCyclesThroughSixteenAndIsSaved) {
  const Colour first = rig.s().facingColour;
  menu(CMD_CHANGE_FACING_COLOUR);
  EXPECT_EQ(rig.s().facingColourIndex, 1);
  EXPECT_EQ(rig.s().facingColour, tableColour(1));
  // Read back from the folder, which proves that the save came after the index had changed.
  EXPECT_EQ(loadPreferences(rig.folder.str()).block[PREFS_FACING_COLOUR], 1);
  // Fifteen more choices make sixteen in all, which brings the index from 1 back to 0.
  for (int i = 1; i < 16; ++i) menu(CMD_CHANGE_FACING_COLOUR);
  EXPECT_EQ(rig.s().facingColourIndex, 0);
  EXPECT_EQ(rig.s().facingColour, first);
  EXPECT_EQ(loadPreferences(rig.folder.str()).block[PREFS_FACING_COLOUR], 0);
}

TEST_F(UnitCommandsTest, OtherIdsAreNotTheirs) {
  for (const int id : {CMD_LOAD, CMD_SHOW_TERRAIN, CMD_SHOW_ONLY_UNHIDDEN, CMD_ZOOM_MAP, CMD_RESET_RECORDER})
    EXPECT_FALSE(rig.commands.handleMenu(id)) << id;
}

using testing::mouseAt;

// The keys through the real window: delivered as commands even while the items are grayed.
TEST_F(UnitCommandsTest, KeysInTheMainWindowReachTheCommands) {
  UnitRecord& u = rig.unit(2);
  u.stepImage[1] = 9;
  u.stepImage[2] = 9;  // steps 0, 1, 2: no step 3
  u.facing = 0x81;
  // The window works on the rig's player, so its effects show in the rig's units and record.
  MainWindow window(rig.player);
  const Point at = testing::hexCentre(3, 3);
  auto keyStep = [](int vk) { return step::Key{KeyEvent{vk, false, false}}; };
  // Set in the middle of the script, because the later keys change the same unit and create the
  // record file.
  bool untouched = false;
  rig.host.queueDialog(
      DLG_MAIN_WINDOW,
      {keyStep('3'),
       step::Call{[&](Dialog&) {
         untouched = u.step == 0 && !std::filesystem::exists(rig.movement.recorder().path());
       }},
       step::Mouse{mouseAt(MouseEvent::Kind::Move, at)}, step::Mouse{mouseAt(MouseEvent::Kind::Down, at)},
       step::Mouse{mouseAt(MouseEvent::Kind::DoubleClick, at)}, keyStep('4'), keyStep(vk::OEM_COMMA),
       step::Mouse{mouseAt(MouseEvent::Kind::DoubleClick, at)}, step::Call{[](Dialog& d) { d.endDialog(0); }}});
  rig.host.runModal(window);
  EXPECT_EQ(rig.host.scriptProblems(), 0);
  EXPECT_TRUE(untouched);
  // Key 4 asks for step index 3, which is missing, so the unit goes to 2 while the record keeps
  // the 3. The key 3 pressed before the lift has left nothing in the record.
  EXPECT_EQ(u.step, 2);
  EXPECT_EQ(u.facing, 0xA0);
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0, 4, 0xFF, 0xF7, 3, 3, 3, 3, 0xFF, 0xE0, 3, 0, 0xFF, 0xE2,
                                 0xFF, 0xF8}));
}

}  // namespace
}  // namespace brx
