#pragma once

#include <array>

#include "platform/geometry.h"

namespace brx {

// Hexes have a vertex at the top and at the bottom; odd rows sit half a hex to the right of
// even rows. These pitches are what the picture sheets of every module are drawn to.
inline constexpr int COLUMN_PITCH = 24;
inline constexpr int ROW_PITCH = 18;
inline constexpr int ODD_ROW_SHIFT = 12;
// The box that holds one hexagon and everything drawn on it.
inline constexpr int HEX_BOX_SIZE = 27;

// The six sides clockwise from the upper right, numbered as the direction bits of a
// unit's facing (bit 0 is the upper-right side).
enum class HexDirection { NorthEast, East, SouthEast, SouthWest, West, NorthWest };
inline constexpr std::array<HexDirection, 6> HEX_DIRECTIONS = {
    HexDirection::NorthEast, HexDirection::East, HexDirection::SouthEast,
    HexDirection::SouthWest, HexDirection::West, HexDirection::NorthWest};

// A hex by column and row as the files number them: map cells are 1..columns and 1..rows.
struct Cell {
  int col = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;

  bool oddRow() const { return row % 2 != 0; }
  bool onMap(int columns, int rows) const { return col >= 1 && col <= columns && row >= 1 && row <= rows; }
  // The cell across the given side, whether on the map or not.
  Cell neighbour(HexDirection d) const;
  // All six, in the order of HEX_DIRECTIONS.
  std::array<Cell, 6> neighbours() const;
};

// Left side L and top vertex T of a hex in the sheet.
Point sheetHexCorner(int col, int row, int mapTop);
inline Point sheetHexCorner(Cell c, int mapTop) { return sheetHexCorner(c.col, c.row, mapTop); }
// The same on the player's screen, for a view scrolled by (scrollCol, scrollRow) cells.
Point screenHexCorner(int col, int row, int scrollCol, int scrollRow);
// The hexagon's vertices from the top one clockwise, for corner (L, T).
std::array<Point, 6> hexVertices(Point corner);
// The 27 x 27 box at (L - 1, T - 1).
Rect hexBox(Point corner);
// The box of a hex in the sheet: x = 24c - 12 (odd rows) or 24c - 24, y = mapTop + 18r - 19.
inline Rect sheetHexBox(Cell c, int mapTop) { return hexBox(sheetHexCorner(c, mapTop)); }
// The pixel at the middle of the hexagon in the sheet.
Point sheetHexCentre(Cell c, int mapTop);
// Where a hex's 19 x 16 counter goes: (L + 2, T + 4).
Point counterCorner(Point corner);

// The cell under a pixel of a map view whose first column's band starts at x = bandLeft and
// whose first row's band at y = bandTop, scrolled by (scrollCol, scrollRow). Rows are
// 18-pixel bands and columns 24-pixel bands shifted by 12 on odd rows; both divisions
// truncate toward zero, so a few pixels above or left of the first band still belong to it.
// Not limited to the map: the caller clamps.
Cell cellInBands(int x, int y, int bandLeft, int bandTop, int scrollCol, int scrollRow);
// The cell whose band holds sheet pixel (x, y): the same bands as on screen, laid on the
// sheet's map area (a view at column 0 and row 0 shows sheet x at window x + 171, sheet y at
// window y - mapTop + 18). Not limited to the map.
inline Cell sheetCellAt(int x, int y, int mapTop) { return cellInBands(x, y, 0, mapTop + 3, 0, 0); }

}  // namespace brx
