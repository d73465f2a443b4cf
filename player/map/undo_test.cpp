#include "player/map/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/combat/combat_mode.h"
#include "player/map/unit_test_rig.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::UnitRig;
using Bytes = std::vector<uint8_t>;
using Units = std::vector<int>;

constexpr int INFORMATION_DIALOG = 156;

class UndoTest : public ::testing::Test {
 protected:
  void undo() {
    const uint64_t before = rig.host.fakeClock().nowMs();
    combat.undoButton();
    waited = rig.host.fakeClock().nowMs() - before;
  }
  bool promptShown() {
    const auto& opened = rig.host.dialogsOpened();
    return std::find(opened.begin(), opened.end(), INFORMATION_DIALOG) != opened.end();
  }

  UnitRig rig;
  CombatControls combat{rig.player, rig.window, rig.map, rig.movement, rig.commands};
  uint64_t waited = 0;
};

TEST_F(UndoTest, AStackLiftedAndNeverMovedRecordsItsMoveStartAtTheStartCell) {
  rig.stack(3, 3, {2, 3, 4});
  rig.doubleClick(3, 3);
  undo();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0, 4, 0xFF, 0xF7, 3, 3, 3, 3, 0xFF, 0xF8}));
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3, 4}));
  EXPECT_EQ(rig.s().carriedHead, 0);
  EXPECT_EQ(rig.s().pickupCol, 0);
  EXPECT_EQ(waited, 400u);
  EXPECT_TRUE(rig.window.menuItem(CMD_FACE_LEFT).grayed);
}

TEST_F(UndoTest, AStackMovedOverThreeHexesGoesBackWithoutAFinalWaypoint) {
  rig.stack(3, 3, {2, 3, 10});
  rig.unit(10).visibility = 0xF1;  // hidden from the observer: stays when the stack is lifted
  rig.stack(5, 3, {11});
  rig.doubleClick(3, 3);
  ASSERT_EQ(rig.carried(), (Units{2, 3}));
  rig.click(4, 3);
  rig.click(5, 3);
  rig.click(6, 3);
  undo();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0xFF, 0xF7, 3, 3, 4, 3, 5, 3, 6, 3, 0xFF, 0xF8}));
  // Back on the start cell, on top of what stood there, in the carried order.
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3, 10}));
  EXPECT_EQ(rig.stackOf(5, 3), (Units{11}));
  EXPECT_EQ(rig.unit(2).posCol, 3);
  EXPECT_EQ(rig.s().selCol, 3);
  EXPECT_EQ(rig.s().selRow, 3);
}

TEST_F(UndoTest, UnitsFromTwoStartCellsGoBackInTwoGroups) {
  // Unit 5 came to (3, 3) from (4, 4) earlier in the move; 2 and 3 started here.
  rig.stack(3, 3, {5, 2, 3});
  rig.unit(5).startCol = 4;
  rig.unit(5).startRow = 4;
  rig.stack(4, 4, {6});
  rig.doubleClick(3, 3);
  rig.click(7, 7);
  undo();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 5, 0, 2, 0, 3, 0xFF, 0xF7, 3, 3, 7, 7, 0xFF, 0xF8, 0xFF, 0xF8}));
  EXPECT_EQ(rig.stackOf(4, 4), (Units{5, 6}));
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3}));
  EXPECT_EQ(rig.stackOf(7, 7), Units{});
  EXPECT_EQ(rig.unit(2).posCol, 3);
  EXPECT_EQ(rig.unit(5).posCol, 4);
  EXPECT_EQ(waited, 800u);
}

TEST_F(UndoTest, GroupsKeepTheirCarriedOrderWhenTheyInterleave) {
  // Carried 2 (from 3,3), 5 (from 4,4), 3 (from 3,3), 6 (from 4,4).
  rig.stack(8, 8, {2, 5, 3, 6});
  for (const int n : {2, 3}) rig.unit(n).startCol = rig.unit(n).startRow = 3;
  for (const int n : {5, 6}) rig.unit(n).startCol = rig.unit(n).startRow = 4;
  rig.doubleClick(8, 8);
  undo();
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3}));
  EXPECT_EQ(rig.stackOf(4, 4), (Units{5, 6}));
  EXPECT_EQ(rig.stackOf(8, 8), Units{});
  // The first group's MoveStart has its own start cell as point.
  EXPECT_EQ(rig.record(),
            (Bytes{0xFF, 0xF1, 0, 2, 0, 5, 0, 3, 0, 6, 0xFF, 0xF7, 8, 8, 3, 3, 0xFF, 0xF8, 0xFF, 0xF8}));
}

// One carried unit goes back onto a start cell whose stack holds a unit that came there
// from elsewhere earlier: that unit was not carried and stays where it is.
TEST_F(UndoTest, TheUnitsAlreadyOnTheStartCellStay) {
  rig.stack(3, 3, {7, 8});
  rig.unit(7).startCol = rig.unit(7).startRow = 5;
  rig.stack(6, 6, {2});
  rig.unit(2).startCol = rig.unit(2).startRow = 3;
  rig.doubleClick(6, 6);
  undo();
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 7, 8}));
  EXPECT_EQ(rig.stackOf(5, 5), Units{});
  EXPECT_EQ(rig.s().carriedHead, 0);
  EXPECT_EQ(waited, 400u);
}

TEST_F(UndoTest, UnitsBackToAForcepoolGetAWaypointForIt) {
  const int row = rig.m().rows + 1;
  rig.stack(3, 3, {2});
  rig.unit(2).startCol = 2;  // forcepool 0
  rig.unit(2).startRow = static_cast<uint8_t>(row);
  rig.doubleClick(3, 3);
  rig.click(4, 4);
  undo();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0xFF, 0xF7, 3, 3, 4, 4, 2, static_cast<uint8_t>(row), 0xFF, 0xF8}));
  EXPECT_EQ(rig.stackOf(2, row), (Units{2}));
}

TEST_F(UndoTest, NothingCarriedOnlyShowsThePrompt) {
  rig.stack(3, 3, {2});
  rig.click(3, 3);
  undo();
  EXPECT_FALSE(promptShown());
  rig.player.prefs.promptFlags[PROMPT_UNDO] = 1;
  undo();
  EXPECT_TRUE(promptShown());
  EXPECT_EQ(rig.record(), Bytes{});
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2}));
  EXPECT_EQ(waited, 0u);
}

}  // namespace
}  // namespace brx
