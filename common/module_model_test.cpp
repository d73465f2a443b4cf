/*
 * Tests the module as it is held in memory. smallModule sets the sizes before allocate(), which
 * builds the tables from them, and the tests then follow the start stack and address cells in the
 * map, in the holding row and outside both. The rest checks the small lookups by step, image
 * number, colour index and value.
 */
#include "common/module_model.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

Module smallModule(int columns, int rows, int units) {
  Module m;
  m.columns = columns;
  m.rows = rows;
  m.unitCount = units;
  m.imageRows = 7;
  m.imageCols = 18;
  m.allocate();
  return m;
}

TEST(ModuleModel, NewModelStacksEveryUnitInTopLeftHexInNumberOrder) {
  Module m = smallModule(5, 4, 40);
  EXPECT_EQ(m.cell(1, 1).stackHead, 1);
  int n = m.cell(1, 1).stackHead, count = 0;
  // Follows next until 0, so a broken or reordered chain shows at its first wrong number.
  for (int expected = 1; n != 0; ++expected, ++count) {
    EXPECT_EQ(n, expected);
    const UnitRecord& u = m.unit(n);
    EXPECT_EQ(u.visibility, 255);
    EXPECT_EQ(u.posCol, 1);
    EXPECT_EQ(u.startNext, u.next);
    n = u.next;
  }
  EXPECT_EQ(count, 40);
  // Row 5 is the holding row of this 4-row map. Column 0 exists only there, as the attack box;
  // contains() skips it in the other rows.
  for (int r = 1; r <= 5; ++r)
    for (int c = 0; c <= 5; ++c)
      if (m.hexes.contains(c, r) && !(c == 1 && r == 1)) {
        EXPECT_EQ(m.cell(c, r).stackHead, 0) << c << "," << r;
      }
}

TEST(ModuleModel, HoldingRowCellsAreDistinctRecords) {
  Module m = smallModule(6, 3, 33);
  EXPECT_EQ(&m.hexes.attackBox(), &m.cell(0, 4));
  EXPECT_EQ(&m.hexes.defendBox(), &m.cell(1, 4));
  EXPECT_EQ(&m.hexes.forcepool(0), &m.cell(2, 4));
  EXPECT_EQ(&m.hexes.forcepool(3), &m.cell(5, 4));
  EXPECT_NE(&m.hexes.attackBox(), &m.hexes.defendBox());
  // These two are neighbours in storage: index (3 - 1) x 6 + 5 = 17 and index (4 - 1) x 6 + 0 =
  // 18.
  EXPECT_NE(&m.cell(6, 3), &m.cell(1, 4));
}

TEST(ModuleModel, CellsOutsideTheTableNeverReachItsRecords) {
  Module m = smallModule(3, 3, 33);
  for (auto [c, r] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 5}, {-1, -1}, {251, 251}}) {
    EXPECT_FALSE(m.hexes.contains(c, r));
    m.cell(c, r).stackHead = 99;  // lands in scratch
  }
  m.hexes.forEach([](HexRecord& cell) { EXPECT_NE(cell.stackHead, 99); });
}

TEST(ModuleModel, CurrentValueAndImageFollowTheStep) {
  UnitRecord u;
  u.stepImage[0] = 7;
  u.stepImage[1] = 8;
  u.stepValue[2][0] = 4;
  u.stepValue[2][1] = 2;
  EXPECT_EQ(currentImage(u), 7);
  EXPECT_EQ(currentValue(u, 2), 4);
  u.step = 1;
  EXPECT_EQ(currentImage(u), 8);
  EXPECT_EQ(currentValue(u, 2), 2);
  u.step = 200;
  EXPECT_EQ(currentImage(u), 0);
  EXPECT_EQ(currentValue(u, 2), 0);
}

TEST(ModuleModel, ImageTableCells) {
  ImageTable t(7, 18);
  EXPECT_EQ(t.count(), 126);
  EXPECT_EQ(t.position(1), (Point{151, 1}));
  EXPECT_EQ(t.position(18), (Point{151 + 17 * 20, 1}));
  // Image 19 opens the second row of 18: (19 - 1) % 18 = 0 gives x = 151, and 1 + 17 x 1 = 18
  // gives y.
  EXPECT_EQ(t.position(19), (Point{151, 18}));
  EXPECT_EQ(t.rect(1), (Rect{151, 1, 170, 17}));
  EXPECT_FALSE(t.contains(0));
  EXPECT_FALSE(t.contains(127));
  EXPECT_FALSE(ImageTable(0, 0).contains(1));
}

TEST(ModuleModel, ColourTable) {
  EXPECT_EQ(tableColour(0), (Colour{0, 0, 255}));  // 0xFF0000 is blue in 0x00BBGGRR
  EXPECT_EQ(tableColour(4), (Colour{255, 0, 0}));
  EXPECT_EQ(tableColour(15), (Colour{0, 192, 192}));
}

TEST(ModuleModel, ValueTotalModes) {
  Module m;
  m.ValueTotalModes = 0x555;
  for (int v = 0; v < 6; ++v) EXPECT_EQ(m.valueTotalMode(v), 1);
  // Value 0 is the rightmost pair, so from value 0 up the modes are 2, 3, 0, 1, 2, 3.
  m.ValueTotalModes = 0b11'10'01'00'11'10;
  EXPECT_EQ(m.valueTotalMode(0), 2);
  EXPECT_EQ(m.valueTotalMode(1), 3);
  EXPECT_EQ(m.valueTotalMode(2), 0);
  EXPECT_EQ(m.valueTotalMode(5), 3);
}

}  // namespace
}  // namespace brx
