/*
 * Checks the unit rules directly on records and tables in memory, with no dialog involved. The
 * tests concentrate on the edges: the first and last step, the last unit, the end of the palette
 * and the unit limit. Several build on unitWithSteps, and those that need a whole table set
 * `unitCount` first and then call allocate, which sizes the table from it.
 */
#include "editor/units/unit_rules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brx {
namespace {

// Every image and every value within a record differs by step, so a copy from the wrong step shows
// up. Value v of step index s is 10 * s + v.
UnitDefinition unitWithSteps(int steps) {
  UnitDefinition u;
  for (int s = 0; s < steps; ++s) {
    u.stepImage[s] = static_cast<uint16_t>(10 + s);
    for (int v = 0; v < 6; ++v) u.stepValue[v][s] = static_cast<uint8_t>(10 * s + v);
  }
  return u;
}

TEST(UnitRulesTest, UsedBoxesKeepStepsConsecutive) {
  // Unticking step 2 of four steps asks; Yes leaves step 1 alone, values kept.
  UnitDefinition u = unitWithSteps(4);
  ASSERT_EQ(stepsInUse(u), 4);
  EXPECT_EQ(untickQuestion(u, 2), "This will remove steps 3-6 as well!  Are you sure you want to continue?");
  EXPECT_EQ(untickQuestion(u, 3), "This will remove steps 4-6 as well!  Are you sure you want to continue?");
  EXPECT_FALSE(untickQuestion(u, 4));  // step 5 is not in use: no question
  untickStep(u, 2);
  EXPECT_EQ(stepsInUse(u), 1);
  // Step 3 is out of use, yet its value 3 is still 10 * 2 + 3 = 23.
  EXPECT_EQ(u.stepValue[3][2], 23);
  // Step 5's question and the last step's none.
  EXPECT_EQ(untickQuestion(unitWithSteps(6), 5), "This will remove step 6 as well!  Are you sure you want to continue?");
  EXPECT_EQ(untickQuestion(unitWithSteps(5), 4), "This will remove steps 5&6 as well!  Are you sure you want to continue?");
  EXPECT_FALSE(untickQuestion(unitWithSteps(6), 6));

  // Ticking step 3 with only step 1 in use does nothing; ticking step 2 copies step 1.
  UnitDefinition one = unitWithSteps(1);
  EXPECT_FALSE(tickStep(one, 3));
  EXPECT_EQ(stepsInUse(one), 1);
  EXPECT_TRUE(tickStep(one, 2));
  EXPECT_EQ(one.stepImage[1], 10);
  for (int v = 0; v < 6; ++v) EXPECT_EQ(one.stepValue[v][1], one.stepValue[v][0]);
  // Step 1 cannot be ticked, as it is in use from the start, and 7 lies past the last step.
  EXPECT_FALSE(tickStep(one, 1));
  EXPECT_FALSE(tickStep(one, 7));
}

TEST(UnitRulesTest, TotalButtonsCycle) {
  uint16_t modes = 0;
  // Starts from 00, which already shows Total, so the first press gives Min. The third press
  // stores 11 and the fourth leads from there back to Min.
  const char* labels[] = {"Min", "Max", "Total", "Min"};
  for (const char* label : labels) {
    modes = nextTotalMode(modes, 2);
    EXPECT_EQ(totalModeLabel(totalMode(modes, 2)), label);
    // Value 2 owns bits 4 and 5; the mask removes them and nothing else may be set.
    EXPECT_EQ(modes & ~(3u << 4), 0u);  // the other values keep their bits
  }
  EXPECT_EQ(totalModeLabel(0), "Total");
  EXPECT_EQ(nextTotalMode(0x0C00, 5), 0x0400);  // 11 -> 01
}

TEST(UnitRulesTest, CopyPasteAndCopyToNext) {
  ModuleContent m;
  m.columns = m.rows = 10;
  m.unitCount = 40;
  m.allocate();
  m.units[5] = unitWithSteps(3);
  std::strcpy(m.units[5].name, "Fifth");
  std::strcpy(m.units[5].altName, "alt");
  // Set to something other than 0 so that the check on unit 9 can tell whether `spare` was copied
  // along.
  m.units[5].spare = 9;
  copyUnitDefinition(m.units[5], m.units[9]);
  EXPECT_STREQ(m.units[9].name, "Fifth");
  EXPECT_STREQ(m.units[9].altName, "alt");
  EXPECT_EQ(0, std::memcmp(m.units[9].stepValue, m.units[5].stepValue, sizeof m.units[5].stepValue));
  EXPECT_EQ(0, std::memcmp(m.units[9].stepImage, m.units[5].stepImage, sizeof m.units[5].stepImage));
  EXPECT_EQ(m.units[9].spare, 0);  // not a field of the dialog

  // Copy to Next on unit N - 1 reaches the last unit; on the last one it does nothing.
  EXPECT_EQ(copyToNext(m, 39), 40);
  // The call above copied a blank unit 39, so only its return value was tested. Filling 39 now
  // lets the second call show that the contents reach unit 40.
  m.units[39] = m.units[5];
  EXPECT_EQ(copyToNext(m, 39), 40);
  EXPECT_STREQ(m.units[40].name, "Fifth");
  EXPECT_EQ(copyToNext(m, 40), 40);
  EXPECT_EQ(m.units.size(), 41u);
}

TEST(UnitRulesTest, ListLines) {
  UnitDefinition u = unitWithSteps(1);
  std::strcpy(u.name, "Guards     ");
  u.stepValue[2][0] = 200;
  // The name's trailing spaces stay in the line. Values 0 to 5 of step 1 follow, with value 2
  // replaced by 200, and the image number 10 comes last.
  EXPECT_EQ(unitListLine(u, 12), "12\tGuards     \t0\t1\t200\t3\t4\t5\t10");
  ModuleContent m;
  m.columns = m.rows = 4;
  m.unitCount = 33;
  m.allocate();
  const std::vector<std::string> lines = unitListLines(m);
  ASSERT_EQ(lines.size(), 33u);
  // A freshly allocated unit has an empty name, so two tabs meet; the seven zeros are the six
  // values and the image.
  EXPECT_EQ(lines[32], "33\t\t0\t0\t0\t0\t0\t0\t0");
}

TEST(UnitRulesTest, PaletteShowsAndPicksOnlyRealImages) {
  struct Case {
    int first, steps, images, expected;
  } cases[] = {
      {1, -1, 126, 1},      {1, 1, 126, 7},    {37, 1, 126, 43},  {43, 1, 126, 43},  // 43 + 83 = 126: the last
      {1, 5, 84, 1},        {1, 1, 50, 1},     {1, 1, 0, 1},      {100, 0, 126, 43},
      {1, 1000000, 65025, 65025 - 83},
  };
  // One step moves by 6, so 37 becomes 43, the limit for 126 images. With 84 images the limit is
  // 84 - 83 = 1, and with fewer, or none, the start stays at 1.
  for (const Case& c : cases)
    EXPECT_EQ(scrollPalette(c.first, c.steps, c.images), c.expected) << c.first << " " << c.steps << " " << c.images;
  // The last image sits on the last tile; a blank tile past it picks nothing.
  EXPECT_EQ(paletteImage(43, 13, 5, 126), 126);
  // Tile (8, 2) stands for 1 + 48 + 2 = 51, one past the 50 images; the tile above it is the last
  // image.
  EXPECT_EQ(paletteImage(1, 8, 2, 50), 0);
  EXPECT_EQ(paletteImage(1, 8, 1, 50), 50);
  // Column 14 is outside the palette, so it gives 0 although image 85 exists.
  EXPECT_EQ(paletteImage(1, 14, 0, 500), 0);

  EXPECT_EQ(pickedStep(false, false, false), 1);
  EXPECT_EQ(pickedStep(true, false, false), 2);
  // With Shift and Ctrl both held, Shift decides.
  EXPECT_EQ(pickedStep(false, true, true), 3);
  EXPECT_EQ(pickedStep(true, true, false), 4);
  EXPECT_EQ(pickedStep(false, false, true), 5);
  EXPECT_EQ(pickedStep(true, false, true), 6);
  UnitDefinition u = unitWithSteps(2);
  EXPECT_TRUE(assignStepImage(u, 1, 77));
  EXPECT_TRUE(assignStepImage(u, 2, 78));
  EXPECT_FALSE(assignStepImage(u, 3, 79));  // not in use
  EXPECT_EQ(u.stepImage[2], 0);
}

TEST(UnitRulesTest, AddUnitsStopsAtTheModelsLimit) {
  ModuleContent m;
  m.columns = m.rows = 4;
  m.unitCount = 40;
  m.allocate();
  // Marks the last old unit, to show that growing the table leaves existing records in place.
  std::strcpy(m.units[40].name, "last");
  EXPECT_TRUE(addUnits(m, 0));
  EXPECT_EQ(m.unitCount, 40);
  EXPECT_TRUE(addUnits(m, 10));
  ASSERT_EQ(m.unitCount, 50);
  ASSERT_EQ(m.units.size(), 51u);
  EXPECT_STREQ(m.units[40].name, "last");
  for (int n = 41; n <= 50; ++n) {
    EXPECT_EQ(m.units[n].name[0], 0);
    // Image 1 in each step is not 0, so a new unit starts with all six steps in use.
    EXPECT_EQ(stepsInUse(m.units[n]), 6);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(m.units[n].stepImage[s], 1);
    EXPECT_EQ(m.units[n].stepValue[5][5], 0);
  }
  // At the cap: the rest is cut off and the caution box is due.
  m.unitCount = 32760;
  // The count was changed by hand, so the table is allocated again to match it before units are
  // added.
  m.allocate();
  // 32,760 + 7 is exactly the limit, so nothing is cut; one more unit already returns false.
  EXPECT_TRUE(addUnits(m, 7));
  EXPECT_EQ(m.unitCount, MAX_UNITS);
  EXPECT_FALSE(addUnits(m, 1));
  EXPECT_FALSE(addUnits(m, ADD_UNITS_FIELD_MAX));
  EXPECT_EQ(m.unitCount, MAX_UNITS);
  EXPECT_EQ(m.units.size(), static_cast<size_t>(MAX_UNITS) + 1);
  EXPECT_EQ(ADD_UNITS_CAUTION_TEXT, "Too many units.  Number truncated to 32,767.");
  EXPECT_EQ(addUnitsPrompt(40), "There are currently 40 units in the module.  How many more do you wish to add?");
}

}  // namespace
}  // namespace brx
