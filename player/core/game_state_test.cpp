/*
 * Checks who may see a unit and how the search for the first visible one walks a stack, even a
 * damaged one.
 */
#include "player/core/game_state.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(GameState, VisibilityRule) {
  UnitRecord u;
  struct Case {
    uint8_t visibility;
    Viewer viewer;
    bool visible;
  } cases[] = {
      {0xFF, {1, false}, true},  {0x2F, {1, false}, true},  // high nibble does not count
      {0x22, {2, false}, true},  {0x22, {1, false}, false}, {0x22, {OBSERVER, false}, false},
      {0x22, {5, true}, true},
  };
  for (const Case& c : cases) {
    u.visibility = c.visibility;
    EXPECT_EQ(isVisible(u, c.viewer), c.visible) << int(c.visibility) << " viewer " << c.viewer.slot;
  }
}

TEST(GameState, FirstVisibleSkipsHiddenUnitsButKeepsThemInTheStack) {
  Module m;
  m.columns = 3;
  m.rows = 3;
  m.unitCount = 33;
  m.allocate();
  m.unit(1).visibility = 0xF2;
  m.unit(2).visibility = 0xF2;
  // Units 1 and 2 are hidden by player 2, so player 1 gets unit 3 while player 2 gets unit 1.
  EXPECT_EQ(firstVisible(m, 1, {1, false}), 3);
  EXPECT_EQ(firstVisible(m, 1, {2, false}), 1);
  m.unit(33).next = 1;  // a damaged cycle must still end
  // With all units hidden from player 1, nothing but the step bound can end the walk.
  for (int n = 1; n <= 33; ++n) m.unit(n).visibility = 0x02;
  EXPECT_EQ(firstVisible(m, 1, {1, false}), 0);
}

}  // namespace
}  // namespace brx
