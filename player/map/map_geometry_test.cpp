#include "player/map/map_geometry.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace brx {
namespace {

// A 10 x 10 map with a 50 x 50 overview in a client that shows 5 columns and 4 rows.
MapGeometry smallView(int columns = 10, int rows = 10) {
  MapGeometry g;
  g.columns = columns;
  g.rows = rows;
  g.mapTop = 120;
  g.overviewWidth = 50;
  g.overviewHeight = 50;
  g.fitClient({159 + 24 * 5 + 5, 18 + 18 * 4 + 3});
  return g;
}

TEST(MapGeometry, FacingMarkOffsets) {
  struct Case {
    int facing;
    std::optional<Point> offset;
  } cases[] = {
      {0x81, Point{17, 2}},  {0xC1, Point{11, 0}},  {0x82, Point{21, 10}}, {0xC2, Point{21, 5}},
      {0x84, Point{17, 17}}, {0xC4, Point{21, 15}}, {0x88, Point{7, 18}},  {0xC8, Point{12, 20}},
      {0x90, Point{2, 10}},  {0xD0, Point{2, 15}},  {0xA0, Point{7, 2}},   {0xE0, Point{2, 5}},
      {0x01, std::nullopt},  {0x80, std::nullopt},  {0xC0, std::nullopt},  {0x00, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(facingMarkOffset(c.facing), c.offset) << std::hex << c.facing;
}

TEST(MapGeometry, ViewSizeFromClient) {
  MapGeometry g = smallView();
  EXPECT_EQ(g.visibleCols, 5);
  EXPECT_EQ(g.visibleRows, 4);
  EXPECT_EQ(g.sourceWidth, 24 * 5 + 5);
  EXPECT_EQ(g.sourceHeight, 4 * 18 + 7);
  EXPECT_EQ(g.frameWidth, 50 * 5 / 10 + 1);
  EXPECT_EQ(g.frameHeight, 50 * 4 / 10);

  // An odd number of rows that fit is lowered to even; the map's own size is the limit.
  g.fitClient({640, 18 + 18 * 5 + 17});
  EXPECT_EQ(g.visibleRows, 4);
  g.fitClient({1920, 1080});
  EXPECT_EQ(g.visibleCols, 10);
  EXPECT_EQ(g.visibleRows, 10);
  MapGeometry odd = smallView(10, 7);
  odd.fitClient({1920, 1080});
  EXPECT_EQ(odd.visibleRows, 7);

  // A larger client pulls a scrolled view back inside the map.
  MapGeometry scrolled = smallView(20, 20);
  scrolled.scrollCol = 14;
  scrolled.scrollRow = 16;
  scrolled.fitClient({159 + 24 * 8, 18 + 18 * 6});
  EXPECT_EQ(scrolled.scrollCol, 12);
  EXPECT_EQ(scrolled.scrollRow, 14);

  // Nothing loaded: no division by zero, nothing in view.
  MapGeometry none;
  none.fitClient({640, 455});
  EXPECT_EQ(none.visibleCols, 0);
  EXPECT_EQ(none.frameWidth, 0);
  EXPECT_FALSE(none.cellAt(200, 100));
}

TEST(MapGeometry, CellAtBands) {
  struct Case {
    int scrollCol, scrollRow, x, y;
    std::optional<Cell> cell;
  } cases[] = {
      // Row bands, scrolled to row 4.
      {0, 4, 200, 21, Cell{2, 5}},
      {0, 4, 200, 38, Cell{2, 5}},
      {0, 4, 200, 39, Cell{2, 6}},
      // y 19 and 20 give a negative offset that truncates to the first row.
      {0, 0, 200, 19, Cell{2, 1}},
      {0, 0, 200, 18, std::nullopt},
      // Odd rows: the band starts 12 pixels to the right; x 160 still truncates to column 1.
      {0, 0, 160, 21, Cell{1, 1}},
      {0, 0, 194, 21, Cell{1, 1}},
      {0, 0, 195, 21, Cell{2, 1}},
      // Even rows.
      {0, 0, 160, 39, Cell{1, 2}},
      {0, 0, 182, 39, Cell{1, 2}},
      {0, 0, 183, 39, Cell{2, 2}},
      {3, 2, 183, 39, Cell{5, 4}},
      // The view's limits: x from 160 to below 5 * 25 + 171, y below 4 * 18 + 21.
      {0, 0, 159, 39, std::nullopt},
      {0, 0, 295, 39, Cell{6, 2}},
      {0, 0, 296, 39, std::nullopt},
      {0, 0, 200, 92, Cell{2, 4}},
      {0, 0, 200, 93, std::nullopt},
      // Past the last column (the view may be scrolled one column beyond the map).
      {6, 0, 295, 39, Cell{10, 2}},
  };
  for (const Case& c : cases) {
    MapGeometry g = smallView();
    g.scrollCol = c.scrollCol;
    g.scrollRow = c.scrollRow;
    EXPECT_EQ(g.cellAt(c.x, c.y), c.cell) << c.scrollCol << "," << c.scrollRow << " at " << c.x << "," << c.y;
  }
}

TEST(MapGeometry, CellBelowTheLastRowIsTheLastRow) {
  // A view that reaches past the map (the client was taller when the rows were counted).
  MapGeometry g = smallView(10, 5);
  g.visibleRows = 6;
  g.scrollRow = 0;
  // The band is row 6's (even), so the column is counted without the odd-row shift.
  EXPECT_EQ(g.cellAt(200, 6 * 18 + 20), (Cell{2, 5}));
}

TEST(MapGeometry, CounterRangesAndRedrawBox) {
  MapGeometry g = smallView();
  // Odd rows draw scrollCol + 1 .. scrollCol + visibleCols - 1, even rows two beyond the view.
  EXPECT_EQ(g.lastDrawnColumn(1), 4);
  EXPECT_EQ(g.lastDrawnColumn(2), 7);
  EXPECT_TRUE(g.drawsCounter(1, 1));
  EXPECT_FALSE(g.drawsCounter(5, 1));
  EXPECT_TRUE(g.drawsCounter(7, 4));
  EXPECT_FALSE(g.drawsCounter(1, 5));
  g.scrollCol = 6;
  EXPECT_EQ(g.lastDrawnColumn(2), 10);
  EXPECT_EQ(g.lastDrawnColumn(1), 10);
  EXPECT_FALSE(g.drawsCounter(6, 1));

  g.scrollCol = 2;
  g.scrollRow = 2;
  EXPECT_TRUE(g.inView(2, 2));
  EXPECT_TRUE(g.inView(7, 6));
  EXPECT_FALSE(g.inView(8, 6));
  EXPECT_FALSE(g.inView(1, 4));
  // (L - 2, T - 1); x 159 for the column before the view, y = T for the row before it.
  EXPECT_EQ(g.redrawBox(4, 3), Rect::fromSize(24 * 2 + 148 - 2, 18 - 1, 27, 27));
  EXPECT_EQ(g.redrawBox(2, 3), Rect::fromSize(159, 17, 27, 27));
  EXPECT_EQ(g.redrawBox(4, 2), Rect::fromSize(24 * 2 + 136 - 2, 0, 27, 27));
  // Screen and sheet agree: the view's origin (159, 18) is sheet (scrollCol * 24, mapTop + scrollRow * 18).
  EXPECT_EQ(g.sheetRectAt(Rect::fromSize(159, 18, 5, 5)), Rect::fromSize(48, 156, 5, 5));
  EXPECT_EQ(g.mapSource(), Rect::fromSize(48, 156, g.sourceWidth, g.sourceHeight));
  const Point screen = g.screenCorner(5, 5), sheet = sheetHexCorner(5, 5, g.mapTop);
  EXPECT_EQ(g.sheetRectAt(Rect::fromSize(screen.x, screen.y, 1, 1)), Rect::fromSize(sheet.x, sheet.y, 1, 1));
}

TEST(MapGeometry, ArrowKeysStopAtTheEdges) {
  MapGeometry g = smallView();
  EXPECT_FALSE(g.scroll(vk::LEFT));
  EXPECT_FALSE(g.scroll(vk::UP));
  // Right goes one column beyond columns - visibleCols.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(g.scroll(vk::RIGHT));
    EXPECT_EQ(g.scrollCol, i);
  }
  EXPECT_FALSE(g.scroll(vk::RIGHT));
  EXPECT_TRUE(g.scroll(vk::LEFT));
  EXPECT_EQ(g.scrollCol, 5);
  for (int expected : {2, 4, 6}) {
    EXPECT_TRUE(g.scroll(vk::DOWN));
    EXPECT_EQ(g.scrollRow, expected);
  }
  EXPECT_FALSE(g.scroll(vk::DOWN));
  EXPECT_EQ(g.scrollRow, 6);
  EXPECT_FALSE(g.scroll('A'));

  // An odd number of spare rows: Down stops at the last row, Up comes back to 0.
  MapGeometry odd = smallView(10, 9);
  for (int expected : {2, 4, 5}) {
    EXPECT_TRUE(odd.scroll(vk::DOWN));
    EXPECT_EQ(odd.scrollRow, expected);
  }
  EXPECT_FALSE(odd.scroll(vk::DOWN));
  for (int expected : {3, 1, 0}) {
    EXPECT_TRUE(odd.scroll(vk::UP));
    EXPECT_EQ(odd.scrollRow, expected);
  }
}

TEST(MapGeometry, OverviewClickAndFrame) {
  struct Case {
    int x, y, scrollCol, scrollRow;
  } cases[] = {
      {25, 25, 2, 4},    // frame 26 x 20 centred there; row 3 is raised to 4
      {0, 0, 0, 0},      // negative offsets clamp to 0 (and -1 is not made odd-even wrongly)
      {14, 11, 0, 0},
      {143, 99, 6, 6},   // columns - visibleCols + 1, rows - visibleRows
  };
  for (const Case& c : cases) {
    MapGeometry g = smallView();
    g.overviewClick(c.x, c.y);
    EXPECT_EQ(g.scrollCol, c.scrollCol) << c.x << "," << c.y;
    EXPECT_EQ(g.scrollRow, c.scrollRow) << c.x << "," << c.y;
  }
  MapGeometry g = smallView();
  EXPECT_EQ(g.frameOrigin(), (Point{0, 0}));
  g.scrollCol = 2;
  g.scrollRow = 2;
  EXPECT_EQ(g.frameOrigin(), (Point{10, 10}));
  // At the far edge the frame is held one pixel inside the overview.
  g.scrollCol = 6;
  g.scrollRow = 6;
  EXPECT_EQ(g.frameOrigin(), (Point{50 - 26 - 1, 50 - 20 - 1}));

  MapGeometry noOverview = smallView();
  noOverview.overviewWidth = noOverview.overviewHeight = 0;
  noOverview.scrollCol = 3;
  noOverview.overviewClick(10, 10);
  EXPECT_EQ(noOverview.scrollCol, 3);
}

TEST(MapGeometry, CentreOnClamps) {
  struct Case {
    int rows, col, row, scrollCol, scrollRow;
  } cases[] = {
      {10, 1, 1, 0, 0},
      {10, 6, 6, 4, 4},
      {10, 6, 7, 4, 4},     // 5 lowered to even
      {10, 10, 10, 5, 6},   // columns - visibleCols, rows - visibleRows
      {9, 9, 9, 5, 4},      // rows - visibleRows is 5, lowered to 4
  };
  for (const Case& c : cases) {
    MapGeometry g = smallView(10, c.rows);
    g.centreOn(c.col, c.row);
    EXPECT_EQ(g.scrollCol, c.scrollCol) << c.col << "," << c.row;
    EXPECT_EQ(g.scrollRow, c.scrollRow) << c.col << "," << c.row;
  }
}

}  // namespace
}  // namespace brx
