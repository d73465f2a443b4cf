/*
 * Converts between hex cells and pixels, on the sheet and on the scrolled screen. Corner functions
 * give a hex's left and top, from which the vertices, box, centre and counter place are offsets;
 * cellInBands goes the other way, from pixel to cell.
 */
#include "common/hex_geometry.h"

namespace brx {

namespace {

// Compares with 0, not 1, because the remainder of a negative odd number is -1.
bool isOdd(int v) { return v % 2 != 0; }

}  // namespace

Cell Cell::neighbour(HexDirection d) const {
  // The rows above and below an odd row are shifted left of it, so its diagonal neighbours
  // lie at col and col + 1; an even row's at col - 1 and col.
  const int left = oddRow() ? col : col - 1;
  switch (d) {
    case HexDirection::NorthEast: return {left + 1, row - 1};
    case HexDirection::East: return {col + 1, row};
    case HexDirection::SouthEast: return {left + 1, row + 1};
    case HexDirection::SouthWest: return {left, row + 1};
    case HexDirection::West: return {col - 1, row};
    case HexDirection::NorthWest: return {left, row - 1};
  }
  // Reached only by a value that is none of the six directions.
  return *this;
}

std::array<Cell, 6> Cell::neighbours() const {
  std::array<Cell, 6> out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = neighbour(HEX_DIRECTIONS[i]);
  return out;
}

Point sheetHexCorner(int col, int row, int mapTop) {
  return {COLUMN_PITCH * col - (isOdd(row) ? 11 : 23), mapTop + ROW_PITCH * (row - 1)};
}

Point screenHexCorner(int col, int row, int scrollCol, int scrollRow) {
  // Parity is taken from the map row, not the screen row, so a hex keeps its shift at any scroll.
  return {COLUMN_PITCH * (col - scrollCol) + (isOdd(row) ? 148 : 136), ROW_PITCH * (row - scrollRow)};
}

std::array<Point, 6> hexVertices(Point c) {
  return {{{c.x + 12, c.y},
           {c.x + 24, c.y + 6},
           {c.x + 24, c.y + 17},
           {c.x + 12, c.y + 24},
           {c.x, c.y + 17},
           {c.x, c.y + 6}}};
}

Rect hexBox(Point c) { return Rect::fromSize(c.x - 1, c.y - 1, HEX_BOX_SIZE, HEX_BOX_SIZE); }

Point sheetHexCentre(Cell c, int mapTop) {
  const Rect box = sheetHexBox(c, mapTop);
  return {box.left + 13, box.top + 13};
}

Point counterCorner(Point c) { return {c.x + 2, c.y + 4}; }

Cell cellInBands(int x, int y, int bandLeft, int bandTop, int scrollCol, int scrollRow) {
  // The row comes first because its parity decides the column shift. With bands at (159, 21) and
  // no scroll, pixel (182, 39) gives row 18 / 18 + 1 = 2 and column 23 / 24 + 1 = 1.
  const int row = scrollRow + (y - bandTop) / ROW_PITCH + 1;
  const int col = scrollCol + (x - bandLeft - (isOdd(row) ? ODD_ROW_SHIFT : 0)) / COLUMN_PITCH + 1;
  return {col, row};
}

}  // namespace brx
