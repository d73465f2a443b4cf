#include "common/hex_geometry.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(HexGeometry, HexCornersInSheetAndOnScreen) {
  EXPECT_EQ(sheetHexCorner(1, 1, 120), (Point{13, 120}));
  EXPECT_EQ(sheetHexCorner(1, 2, 120), (Point{1, 138}));
  EXPECT_EQ(sheetHexCorner(3, 4, 120), (Point{49, 174}));
  EXPECT_EQ(screenHexCorner(1, 1, 0, 0), (Point{172, 18}));
  EXPECT_EQ(screenHexCorner(1, 2, 0, 0), (Point{160, 36}));
  EXPECT_EQ(screenHexCorner(5, 7, 2, 4), (Point{220, 54}));
  // The sheet's 27 x 27 box of a hex: x = 24c - 12 (odd rows) or 24c - 24, y = mapTop + 18r - 19.
  EXPECT_EQ(hexBox(sheetHexCorner(3, 5, 100)), Rect::fromSize(60, 171, 27, 27));
  EXPECT_EQ(hexBox(sheetHexCorner(3, 4, 100)), Rect::fromSize(48, 153, 27, 27));
  EXPECT_EQ(sheetHexBox({3, 5}, 100), Rect::fromSize(60, 171, 27, 27));
  EXPECT_EQ(sheetHexCentre({3, 4}, 100), (Point{48 + 13, 153 + 13}));
  EXPECT_EQ(counterCorner({172, 18}), (Point{174, 22}));
  const auto v = hexVertices({100, 50});
  EXPECT_EQ(v[0], (Point{112, 50}));
  EXPECT_EQ(v[1], (Point{124, 56}));
  EXPECT_EQ(v[2], (Point{124, 67}));
  EXPECT_EQ(v[3], (Point{112, 74}));
  EXPECT_EQ(v[4], (Point{100, 67}));
  EXPECT_EQ(v[5], (Point{100, 56}));
}

TEST(HexGeometry, NeighboursFollowTheRowShift) {
  using D = HexDirection;
  struct Case {
    Cell from;
    D direction;
    Cell to;
  } cases[] = {
      // Odd rows sit half a hex right: their diagonals are col and col + 1.
      {{5, 3}, D::NorthEast, {6, 2}}, {{5, 3}, D::East, {6, 3}}, {{5, 3}, D::SouthEast, {6, 4}},
      {{5, 3}, D::SouthWest, {5, 4}}, {{5, 3}, D::West, {4, 3}}, {{5, 3}, D::NorthWest, {5, 2}},
      // Even rows: col - 1 and col.
      {{5, 4}, D::NorthEast, {5, 3}}, {{5, 4}, D::SouthEast, {5, 5}}, {{5, 4}, D::SouthWest, {4, 5}},
      {{5, 4}, D::NorthWest, {4, 3}},
      // Off the map is still a cell; the caller asks onMap.
      {{1, 2}, D::West, {0, 2}},      {{1, 1}, D::NorthWest, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.neighbour(c.direction), c.to) << c.from.col << "," << c.from.row << " " << int(c.direction);
    // Across the side and back again.
    const D back = HEX_DIRECTIONS[(static_cast<size_t>(c.direction) + 3) % 6];
    EXPECT_EQ(c.to.neighbour(back), c.from);
  }
  const std::array<Cell, 6> around = Cell{5, 3}.neighbours();
  EXPECT_EQ(around[0], (Cell{6, 2}));
  EXPECT_EQ(around[5], (Cell{5, 2}));
  EXPECT_FALSE((Cell{0, 2}).onMap(10, 10));
  EXPECT_TRUE((Cell{10, 10}).onMap(10, 10));
  EXPECT_FALSE((Cell{10, 11}).onMap(10, 10));
}

TEST(HexGeometry, CellInBandsOfBothViews) {
  // The player's view bands start at x 159, the editor's at x 171; both at y 21.
  struct Case {
    int x, y, left, scrollCol, scrollRow;
    Cell cell;
  } cases[] = {
      {160, 21, 159, 0, 0, {1, 1}},  // the odd row's negative offset truncates to column 1
      {195, 21, 159, 0, 0, {2, 1}},  {183, 39, 159, 0, 0, {2, 2}},  {182, 39, 159, 0, 0, {1, 2}},
      {200, 38, 159, 0, 4, {2, 5}},  {200, 39, 159, 0, 4, {2, 6}},  {195, 39, 171, 0, 0, {2, 2}},
      {194, 39, 171, 0, 0, {1, 2}},  {207, 21, 171, 0, 0, {2, 1}},  {206, 21, 171, 3, 2, {4, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cellInBands(c.x, c.y, c.left, 21, c.scrollCol, c.scrollRow), c.cell) << c.x << "," << c.y;
}

TEST(HexGeometry, SheetPixelsFallInTheBandsTheEditorShows) {
  // Each sheet pixel names the cell the editor's view names where it shows that pixel.
  const int mapTop = 121;
  for (int y = mapTop; y < mapTop + 18 * 6; y += 5)
    for (int x = 0; x < 24 * 6; x += 7)
      EXPECT_EQ(sheetCellAt(x, y, mapTop), cellInBands(x + 171, y - mapTop + 18, 171, 21, 0, 0)) << x << "," << y;
  // The centre of every box lies in its own cell's band.
  for (Cell c : {Cell{1, 1}, Cell{2, 1}, Cell{1, 2}, Cell{7, 8}, Cell{250, 250}, Cell{249, 249}})
    EXPECT_EQ(sheetCellAt(sheetHexCentre(c, mapTop).x, sheetHexCentre(c, mapTop).y, mapTop), c) << c.col << "," << c.row;
}

}  // namespace
}  // namespace brx
