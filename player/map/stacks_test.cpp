/*
 * Checks the singly linked lists that hold stacks and lifted units: a head is a unit number, a
 * unit's next names the one below it, and 0 ends the list. The fixture builds chains in a small
 * module, runs a list operation on them and reads the result back with listUnits, so membership
 * and order are checked together. Operations that change a list take its head by reference,
 * because the top unit may be the one that goes. The last test feeds in broken links and expects
 * every walk to stay bounded.
 */
#include "player/map/stacks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace brx {
namespace {

using Units = std::vector<int>;

class StacksTest : public ::testing::Test {
 protected:
  StacksTest() {
    module_.columns = 4;
    module_.rows = 4;
    module_.unitCount = 40;
    module_.allocate();
    // Every unit starts in (1, 1); the tests build their own lists.
    module_.cell(1, 1).stackHead = 0;
    // Clears the links of that first stack, so none of its units can trail into a list a test
    // builds.
    for (UnitRecord& u : module_.units) u.next = 0;
  }

  // Builds a list from top to bottom: chain({5, 6}) returns 5, with 6 as the next of unit 5. A
  // unit has a single link, so it can be in one list at a time.
  uint16_t chain(std::initializer_list<int> units) {
    uint16_t head = 0;
    for (const int n : units) appendUnit(module_, head, n);
    return head;
  }
  // The slot goes into the low four bits: hide(4, 2) stores 0xF2, which a viewer in slot 2 still
  // sees and the observer does not.
  void hide(int unit, int slot) { module_.unit(unit).visibility = static_cast<uint8_t>(0xF0 | slot); }

  Module module_;
};

TEST_F(StacksTest, UnlinkKeepsTheOrderOfEveryOtherUnit) {
  struct Case {
    int unit;
    bool found;
    Units left;
  };
  // The top, a middle and the last unit, then one that is not in the list and the end mark 0.
  for (const Case& c : std::vector<Case>{{1, true, {2, 3, 4}}, {3, true, {1, 2, 4}}, {4, true, {1, 2, 3}},
                                         {9, false, {1, 2, 3, 4}}, {0, false, {1, 2, 3, 4}}}) {
    uint16_t head = chain({1, 2, 3, 4});
    EXPECT_EQ(unlinkUnit(module_, head, c.unit), c.found) << c.unit;
    EXPECT_EQ(listUnits(module_, head), c.left) << c.unit;
    if (c.found) {
      // A link left behind would drag the old followers into the next list the unit joins.
      EXPECT_EQ(module_.unit(c.unit).next, 0);
    }
  }
}

TEST_F(StacksTest, AListGoesOnTopInItsOrder) {
  uint16_t stack = chain({5, 6});
  putListOnTop(module_, stack, chain({1, 2, 3}));
  EXPECT_EQ(listUnits(module_, stack), (Units{1, 2, 3, 5, 6}));
  // An empty list on top changes nothing; the five units stay.
  putListOnTop(module_, stack, 0);
  EXPECT_EQ(listLength(module_, stack), 5);
  uint16_t empty = 0;
  putListOnTop(module_, empty, chain({7}));
  EXPECT_EQ(listUnits(module_, empty), (Units{7}));
  EXPECT_EQ(lastUnit(module_, stack), 6);
}

TEST_F(StacksTest, LiftingTakesTheVisibleUnitsAndLeavesTheHiddenOnesInTheirOrder) {
  // A, H1, B, H2, C for an observer; slot 2 sees H2 as well.
  uint16_t stack = chain({1, 2, 3, 4, 5});
  hide(2, 1);
  hide(4, 2);
  const uint16_t lifted = liftVisible(module_, stack, Viewer{OBSERVER, false});
  EXPECT_EQ(listUnits(module_, lifted), (Units{1, 3, 5}));
  EXPECT_EQ(listUnits(module_, stack), (Units{2, 4}));

  uint16_t again = chain({6, 7, 8});
  hide(7, 2);
  // Slot 2 sees unit 7, so the whole stack is lifted and its head becomes 0.
  EXPECT_EQ(listUnits(module_, liftVisible(module_, again, Viewer{2, false})), (Units{6, 7, 8}));
  EXPECT_EQ(again, 0);

  uint16_t hiddenOnly = chain({9});
  hide(9, 1);
  EXPECT_EQ(liftVisible(module_, hiddenOnly, Viewer{OBSERVER, false}), 0);
  EXPECT_EQ(hiddenOnly, 9);
  // The game master sees everything.
  EXPECT_EQ(liftVisible(module_, hiddenOnly, Viewer{0, true}), 9);
}

TEST_F(StacksTest, VisibleCountingSkipsHiddenUnits) {
  const uint16_t stack = chain({1, 2, 3, 4});
  hide(2, 5);
  const Viewer observer{OBSERVER, false};
  // Positions count visible units from 1: with 2 hidden they are 1, 3 and 4, so positions 4 and 0
  // find nothing.
  EXPECT_EQ(nthVisible(module_, stack, observer, 1), 1);
  EXPECT_EQ(nthVisible(module_, stack, observer, 2), 3);
  EXPECT_EQ(nthVisible(module_, stack, observer, 3), 4);
  EXPECT_EQ(nthVisible(module_, stack, observer, 4), 0);
  EXPECT_EQ(nthVisible(module_, stack, observer, 0), 0);
  EXPECT_EQ(nextVisible(module_, 1, observer), 3);
  EXPECT_EQ(nextVisible(module_, 4, observer), 0);
  EXPECT_EQ(nextVisible(module_, 1, Viewer{5, false}), 2);
}

TEST_F(StacksTest, ExtractingKeepsBothOrdersAndStopsAtTheLastUnit) {
  const auto even = [](int n) { return n % 2 == 0; };
  uint16_t stack = chain({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(listUnits(module_, extractIf(module_, stack, even)), (Units{2, 4, 6}));
  EXPECT_EQ(listUnits(module_, stack), (Units{1, 3, 5}));
  // Down to unit 4 only, starting below the top unit: 6 stays below where 4 was.
  stack = chain({1, 2, 3, 4, 5, 6});
  // The head passed in is the link of unit 1 itself, so the extraction rewires the stack in place
  // below it. Unit 4 is still examined and taken; 6 is even too but lies past the end.
  EXPECT_EQ(listUnits(module_, extractIf(module_, module_.unit(1).next, even, 4)), (Units{2, 4}));
  EXPECT_EQ(listUnits(module_, stack), (Units{1, 3, 5, 6}));
  stack = chain({1, 3});
  EXPECT_EQ(extractIf(module_, stack, even), 0);
  EXPECT_EQ(listUnits(module_, stack), (Units{1, 3}));
}

TEST_F(StacksTest, ListedUnitsComeOutInTheListedOrder) {
  struct Case {
    std::vector<uint16_t> listed;
    Units taken, left;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {}},
      {{5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}, {}},
      {{4, 2}, {4, 2}, {1, 3, 5}},
      // Not in the stack, out of range, or listed twice: skipped.
      {{3, 9, 0, 30000, 3, 1}, {3, 1}, {2, 4, 5}},
      {{}, {}, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    uint16_t stack = chain({1, 2, 3, 4, 5});
    // Appending unit 0 must leave the chain as it is, or the expected lists below would not hold.
    appendUnit(module_, stack, 0);
    const uint16_t taken = extractListed(module_, stack, c.listed);
    EXPECT_EQ(listUnits(module_, taken), c.taken);
    EXPECT_EQ(listUnits(module_, stack), c.left);
  }
}

TEST_F(StacksTest, PushPopAndLink) {
  uint16_t stack = chain({2, 3});
  pushUnit(module_, stack, 1);
  EXPECT_EQ(listUnits(module_, stack), (Units{1, 2, 3}));
  EXPECT_EQ(popUnit(module_, stack), 1);
  EXPECT_EQ(module_.unit(1).next, 0);
  EXPECT_EQ(listUnits(module_, stack), (Units{2, 3}));
  uint16_t empty = 0;
  EXPECT_EQ(popUnit(module_, empty), 0);
  const std::vector<uint16_t> order{7, 0, 5, 6};
  EXPECT_EQ(listUnits(module_, linkUnits(module_, order)), (Units{7, 5, 6}));
}

TEST_F(StacksTest, ADamagedChainEndsAtTheUnitCount) {
  // 1 -> 2 -> 3 -> 1 ...: a loop a damaged saved game could leave behind.
  uint16_t head = chain({1, 2, 3});
  module_.unit(3).next = 1;
  // The loop never reaches 0, so the count stops at the 40 units of the module.
  EXPECT_EQ(listLength(module_, head), module_.unitCount);
  EXPECT_FALSE(unlinkUnit(module_, head, 9));
  appendUnit(module_, head, 9);  // ends where the walk stopped, without hanging
  const uint16_t lifted = liftVisible(module_, head, Viewer{OBSERVER, false});
  EXPECT_LE(listLength(module_, lifted), module_.unitCount);
  // A link past the table ends the list.
  uint16_t broken = chain({5});
  module_.unit(5).next = 30000;
  EXPECT_EQ(listUnits(module_, broken), (Units{5}));
}

}  // namespace
}  // namespace brx
