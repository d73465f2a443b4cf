#include "player/combat/combat_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/combat/declarations.h"
#include "player/map/unit_test_rig.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::UnitRig;
using Bytes = std::vector<uint8_t>;
using Units = std::vector<int>;

constexpr int INFORMATION_DIALOG = 156;

class CombatTest : public ::testing::Test {
 protected:
  void undo() { undoCarried(rig.player, rig.window, rig.map, rig.movement); }
  bool promptShown() {
    const auto& opened = rig.host.dialogsOpened();
    return std::find(opened.begin(), opened.end(), INFORMATION_DIALOG) != opened.end();
  }

  UnitRig rig;
};

TEST_F(CombatTest, CombatUnitsOfOneByOneAndDeclare) {
  Module& m = rig.m();
  m.hexes.attackBox().stackHead = 3;
  rig.unit(3).next = 4;
  rig.unit(4).next = 0;
  m.hexes.defendBox().stackHead = 30;
  rig.unit(30).next = 0;
  rig.s().combatStyle = CombatStyle::OneByOne;
  recordCombatUnits(rig.player);
  const Bytes oneByOne{0xFF, 0xEF, 0, 3, 0, 4, 0, 30, 0xFF, 0xF9};
  EXPECT_EQ(rig.record(), oneByOne);
  EXPECT_EQ(rig.unit(3).declaration, 0);

  // Two declarations made already; the defenders of the second carry its number only.
  rig.unit(9).declaration = 1;
  rig.unit(10).declaration = -2;
  rig.unit(4).declaration = 1;  // declared before: the new declaration takes it over
  rig.s().combatStyle = CombatStyle::Declare;
  recordCombatUnits(rig.player);
  Bytes both = oneByOne;
  both.insert(both.end(), oneByOne.begin(), oneByOne.end());
  EXPECT_EQ(rig.record(), both);
  EXPECT_EQ(rig.unit(3).declaration, 3);
  EXPECT_EQ(rig.unit(4).declaration, 3);
  EXPECT_EQ(rig.unit(30).declaration, -3);

  // The number never passes what the saved game can hold.
  recordCombatUnits(rig.player, 500);
  EXPECT_EQ(rig.unit(3).declaration, 120);
  EXPECT_EQ(rig.unit(30).declaration, -120);
}

TEST_F(CombatTest, CombatUnitsOfResolveAreTheFirstDeclarationInUnitOrder) {
  rig.unit(20).declaration = -1;
  rig.unit(5).declaration = 1;
  rig.unit(6).declaration = 2;
  rig.unit(31).declaration = 1;
  rig.s().combatStyle = CombatStyle::Resolve;
  recordCombatUnits(rig.player);
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xEF, 0, 5, 0, 20, 0, 31, 0xFF, 0xF9}));
}

TEST_F(CombatTest, ResolveStyleLeavesTheCarriedUnitsAlone) {
  rig.stack(3, 3, {2, 3});
  rig.doubleClick(3, 3);
  rig.s().phase = Phase::Combat;
  rig.s().combatStyle = CombatStyle::Resolve;
  rig.player.prefs.promptFlags[PROMPT_UNDO] = 1;
  undo();
  EXPECT_EQ(rig.carried(), (Units{2, 3}));
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(rig.record(), Bytes{});
}

class CombatUndoTest : public CombatTest {
 protected:
  // Combat mode began with (3, 3) = 2, 3, 4 and (5, 5) = 7; then 2 and 3 were lifted.
  void SetUp() override {
    rig.stack(3, 3, {2, 3, 4});
    rig.stack(5, 5, {7});
    for (int n = 1; n <= rig.m().unitCount; ++n) rig.unit(n).combatLink = rig.unit(n).next;
    rig.unit(2).flags |= FLAG_SNAPSHOT_TOP;
    rig.unit(7).flags |= FLAG_SNAPSHOT_TOP;
    rig.s().phase = Phase::Combat;
    rig.s().combatStyle = CombatStyle::OneByOne;
    rig.window.setText(ID_PHASE, "COMBAT");
    rig.window.setText(ID_UNDO, "RELEASE");
    rig.window.setText(ID_COMBAT_STYLE, "1 BY 1");
    rig.window.setText(ID_RESOLVE, "RESOLVE");
    rig.doubleClick(3, 3);
    ASSERT_EQ(rig.carried(), (Units{2, 3, 4}));
    // Only 2 and 3 stay in the hand; 4 goes back below as if it had never been taken.
    rig.unit(3).next = 0;
    rig.m().cell(3, 3).stackHead = 4;
    rig.unit(4).next = 0;
  }
};

TEST_F(CombatUndoTest, EmptyBoxesEndCombatModeWithTheStacksOfItsStart) {
  undo();
  EXPECT_EQ(rig.s().phase, Phase::Movement);
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3, 4}));
  EXPECT_EQ(rig.stackOf(5, 5), (Units{7}));
  EXPECT_EQ(rig.window.text(ID_PHASE), "MOVEMENT");
  EXPECT_EQ(rig.window.text(ID_UNDO), "UNDO");
  EXPECT_EQ(rig.window.text(ID_RESOLVE), "");
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "");
  EXPECT_EQ(rig.s().carriedHead, 0);
  EXPECT_EQ(rig.record(), Bytes{});
}

TEST_F(CombatUndoTest, AFilledBoxKeepsCombatModeWithTheUnitsBackOnTheirCells) {
  rig.m().hexes.attackBox().stackHead = 7;
  rig.m().cell(5, 5).stackHead = 0;
  undo();
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  // One by one onto the cell: the last one taken ends on top.
  EXPECT_EQ(rig.stackOf(3, 3), (Units{3, 2, 4}));
  EXPECT_EQ(rig.window.text(ID_UNDO), "RELEASE");
  EXPECT_EQ(rig.s().carriedHead, 0);
}

}  // namespace
}  // namespace brx
