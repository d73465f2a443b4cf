#include "common/sheet_layout.h"

#include <gtest/gtest.h>

#include "common/dib.h"
#include "common/module_file.h"

namespace brx {
namespace {

TEST(SheetLayoutTest, FollowsTheNewModuleRules) {
  struct Case {
    int columns, rows, images;
    int imageCols, imageRows, mapTop, overviewWidth, overviewHeight;
  };
  const Case cases[] = {
      {20, 20, 126, 18, 7, 121, 99, 99},    // the New Module dialog's defaults
      {20, 20, 127, 18, 8, 138, 99, 99},    // one image more needs another grid row
      {20, 20, 200, 18, 12, 206, 99, 99},
      {30, 24, 120, 30, 7, 121, 123, 99},   // the demo
      {40, 20, 10, 42, 7, 121, 144, 72},    // wide maps are 144 pixels wide
      {216, 20, 0, 254, 7, 121, 144, 13},
      {217, 20, 0, 255, 7, 121, 144, 13},
      {218, 20, 0, 255, 7, 121, 144, 13},   // the width would allow 256: one byte holds 255
      {250, 250, 0, 255, 7, 121, 99, 99},
      {20, 20, 1000000, 18, 255, 120 + 17 * 248 + 1, 99, 99},
  };
  for (const Case& c : cases) {
    const SheetLayout l = newSheetLayout(c.columns, c.rows, c.images);
    EXPECT_EQ(l.imageCols, c.imageCols) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.imageRows, c.imageRows) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.mapTop, c.mapTop) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.overviewWidth, c.overviewWidth) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.overviewHeight, c.overviewHeight) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.sheetWidth(), (c.columns + 2) * 24);
    EXPECT_EQ(l.sheetHeight(), l.mapTop - 1 + (c.rows + 3) * 18);
    // The grid always fits the sheet's width.
    const ImageTable images(l.imageRows, l.imageCols);
    EXPECT_LE(images.rect(l.imageCols).right, l.sheetWidth());
  }
}

TEST(SheetLayoutTest, WideGridSurvivesTheModuleFile) {
  for (int columns : {218, 250}) {
    const SheetLayout l = newSheetLayout(columns, 20, 0);
    ModuleContent m;
    m.columns = l.columns;
    m.rows = l.rows;
    m.unitCount = 33;
    m.mapTop = l.mapTop;
    m.imageRows = l.imageRows;
    m.imageCols = l.imageCols;
    m.overviewWidth = l.overviewWidth;
    m.overviewHeight = l.overviewHeight;
    m.allocate();
    const ModuleReadResult read = readModule(encodeModule(m));
    ASSERT_TRUE(read.ok) << columns;
    EXPECT_EQ(read.content.imageCols, 255) << columns;
    EXPECT_EQ(read.content.imageRows, 7) << columns;
  }
  // A caller's grid too wide for the byte is written at its limit, not modulo 256.
  ModuleContent m;
  m.columns = m.rows = 20;
  m.unitCount = 33;
  m.imageRows = 300;
  m.imageCols = 294;
  m.allocate();
  const ModuleReadResult read = readModule(encodeModule(m));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.content.imageCols, 255);
  EXPECT_EQ(read.content.imageRows, 255);
}

TEST(SheetLayoutTest, HexagonMaskAndBorderHaveTheirSizes) {
  int mask = 0, border = 0;
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i) {
      mask += inHexMask(i, j);
      border += onHexBorder(i, j);
    }
  EXPECT_EQ(mask, 481);
  EXPECT_EQ(border, 96);
  EXPECT_TRUE(inHexMask(12, 1) && inHexMask(14, 1) && !inHexMask(11, 1) && !inHexMask(15, 1));
  EXPECT_TRUE(inHexMask(1, 7) && inHexMask(25, 19) && !inHexMask(0, 13) && !inHexMask(13, 0));
  EXPECT_TRUE(onHexBorder(2, 6) && onHexBorder(4, 6) && !onHexBorder(5, 6) && !onHexBorder(2, 8));
}

TEST(SheetLayoutTest, NewSheetIsTiledWithTheFirstHex) {
  const SheetLayout l = newSheetLayout(20, 20, 126);
  const EditableSheet sheet = newSheet(l);
  ASSERT_EQ(sheet.width(), l.sheetWidth());
  ASSERT_EQ(sheet.height(), l.sheetHeight());
  ASSERT_EQ(sheet.palette(), webPalette216());
  const Colour grey{204, 204, 204}, ground{255, 255, 204};
  // Hex (1, 1)'s box is at (12, mapTop - 1).
  EXPECT_EQ(sheet.pixel(12 + 13, l.mapTop - 1 + 13), ground);
  EXPECT_EQ(sheet.pixel(12 + 1, l.mapTop - 1 + 13), colours::black);
  EXPECT_EQ(sheet.pixel(12, l.mapTop - 1 + 13), grey);
  // Every hex holds the same hexagon.
  for (Cell c : {Cell{2, 1}, Cell{1, 2}, Cell{20, 20}, Cell{7, 13}}) {
    const Rect box = sheetHexBox(c, l.mapTop);
    EXPECT_EQ(sheet.pixel(box.left + 13, box.top + 13), ground) << c.col << "," << c.row;
    EXPECT_EQ(sheet.pixel(box.left + 13, box.top + 1), colours::black) << c.col << "," << c.row;
  }
  const ImageTable images(l.imageRows, l.imageCols);
  const Rect last = images.rect(images.count());
  EXPECT_EQ(sheet.pixel(last.left, last.top), colours::white);
  EXPECT_EQ(sheet.pixel(last.right - 1, last.bottom - 1), colours::white);
  EXPECT_EQ(sheet.pixel(last.right, last.bottom - 1), grey);
  for (Point p : {Point{0, 100}, Point{0, 101}, Point{145, 101}, Point{144, 0}, Point{145, 50}})
    EXPECT_EQ(sheet.pixel(p.x, p.y), colours::red) << p.x << "," << p.y;
  EXPECT_EQ(sheet.pixel(18, 110), colours::black);
  // A polyline leaves out its last point.
  EXPECT_EQ(sheet.pixel(0, 115), colours::black);
  EXPECT_EQ(sheet.pixel(0, 114), grey);

  // The Surface ground the demo paints on is the same outside the map.
  const EditableSheet blank = EditableSheet::fromSurface(blankSheet(l), webPalette216());
  int differing = 0;
  for (int y = 0; y < l.mapTop - 1; ++y)
    for (int x = 0; x < l.sheetWidth(); ++x) differing += blank.index(x, y) != sheet.index(x, y);
  EXPECT_EQ(differing, 0);
}

TEST(SheetLayoutTest, OverviewShrinksEveryHexCentreOnBothSheetKinds) {
  const SheetLayout l = newSheetLayout(40, 20, 0);
  Surface painted = blankSheet(l);
  // A different palette colour in every hex, so each shrunk block tells where it came from.
  const std::vector<Colour> palette = webPalette216();
  for (int r = 1; r <= l.rows; ++r)
    for (int c = 1; c <= l.columns; ++c) {
      const Rect box = sheetHexBox({c, r}, l.mapTop);
      painted.fillRect(Rect::fromSize(box.left + 3, box.top + 7, 21, 13), palette[static_cast<size_t>(c * 7 + r) % 216]);
    }
  EditableSheet indexed = EditableSheet::fromSurface(painted, palette);
  makeOverview(painted, l);
  makeOverview(indexed, l);
  ASSERT_EQ(l.overviewWidth, 144);
  ASSERT_EQ(l.overviewHeight, 72);
  int differing = 0;
  for (int y = 0; y < l.sheetHeight(); ++y)
    for (int x = 0; x < l.sheetWidth(); ++x) differing += indexed.pixel(x, y) != painted.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // The scratch is 40 * 7 + 7 = 287 x 120, stretched to 144 x 72 by dropping pixels. Odd
  // rows start 3 pixels in: overview x 2 takes scratch x 3, hex (1, 1); x 0 the grey.
  EXPECT_EQ(painted.pixel(2, 0), palette[8]);
  EXPECT_EQ(painted.pixel(0, 0), (Colour{204, 204, 204}));
  // Overview y 4 takes scratch y 6, row 2, which starts at x 0.
  EXPECT_EQ(painted.pixel(0, 4), palette[9]);
  // x 140 takes 279 and y 68 takes 113: hex (40, 19); x 143 takes 285, past the last hex.
  EXPECT_EQ(painted.pixel(140, 68), palette[static_cast<size_t>(40 * 7 + 19) % 216]);
  EXPECT_EQ(painted.pixel(143, 71), (Colour{204, 204, 204}));
}

}  // namespace
}  // namespace brx
