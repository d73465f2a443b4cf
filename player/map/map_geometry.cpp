/*
 * Works out which cells, sheet pixels and screen pixels belong together on a scrolled hex map,
 * without drawing anything. fitClient comes first, because the rectangles, the hit test and the
 * scroll limits use the visible counts and sizes it sets. scroll, overviewClick and centreOn then
 * change nothing but the scroll origin, each with its own limits. Cells count from 1, while the
 * scroll origin counts the cells hidden before the view and so starts at 0.
 */
#include "player/map/map_geometry.h"

#include <algorithm>

#include "platform/keys.h"

namespace brx {

namespace {

// Compares with 0 because -3 % 2 is -1, and overviewClick can pass a negative row.
bool isOdd(int v) { return v % 2 != 0; }

}  // namespace

std::optional<Point> facingMarkOffset(int facing) {
  static constexpr Point SIDE[6] = {{17, 2}, {21, 10}, {17, 17}, {7, 18}, {2, 10}, {7, 2}};
  static constexpr Point CORNER[6] = {{11, 0}, {21, 5}, {21, 15}, {12, 20}, {2, 15}, {2, 5}};
  if ((facing & 0x80) == 0) return std::nullopt;
  for (int bit = 0; bit < 6; ++bit)
    if (facing & (1 << bit)) return (facing & 0x40) ? CORNER[bit] : SIDE[bit];
  return std::nullopt;
}

void MapGeometry::fitClient(Size client) {
  visibleCols = std::max(0, (client.width - MAP_VIEW_LEFT) / COLUMN_PITCH);
  visibleRows = std::max(0, (client.height - MAP_VIEW_TOP) / ROW_PITCH);
  // Lowered before the cap at the map's rows, so a 7-row map in a tall client still shows all 7.
  if (isOdd(visibleRows)) --visibleRows;
  visibleCols = std::min(visibleCols, std::max(columns, 0));
  visibleRows = std::min(visibleRows, std::max(rows, 0));
  // scroll can stand one column past columns - visibleCols; a new fit takes that back, e.g. 6 to 5
  // with 10 columns and 5 visible.
  if (scrollCol + visibleCols > columns) scrollCol = columns - visibleCols;
  if (scrollRow + visibleRows > rows) scrollRow = rows - visibleRows;
  sourceWidth = std::max(0, client.width - MAP_VIEW_LEFT);
  sourceHeight = visibleRows * ROW_PITCH + 7;
  frameWidth = columns > 0 ? overviewWidth * visibleCols / columns + 1 : 0;
  frameHeight = rows > 0 ? overviewHeight * visibleRows / rows : 0;
}

Rect MapGeometry::mapSource() const {
  return Rect::fromSize(scrollCol * COLUMN_PITCH, mapTop + scrollRow * ROW_PITCH, sourceWidth, sourceHeight);
}

Rect MapGeometry::mapDestination() const {
  return Rect::fromSize(MAP_VIEW_LEFT, MAP_VIEW_TOP, sourceWidth, sourceHeight);
}

Point MapGeometry::frameOrigin() const {
  int left = columns > 0 ? scrollCol * overviewWidth / columns : 0;
  // With a 50-pixel overview, 10 columns and a frame of 26, scrollCol 6 gives 30, which is held at
  // 23.
  if (left >= overviewWidth - frameWidth) left = overviewWidth - frameWidth - 1;
  int top = rows > 0 ? scrollRow * overviewHeight / rows : 0;
  if (top >= overviewHeight - frameHeight) top = overviewHeight - frameHeight - 1;
  return {left, top};
}

bool MapGeometry::inMapView(int x, int y) const {
  return x >= MAP_VIEW_LEFT + 1 && x < visibleCols * 25 + 171 && y > MAP_VIEW_TOP &&
         y < visibleRows * ROW_PITCH + 21;
}

std::optional<Cell> MapGeometry::cellAt(int x, int y) const {
  if (columns < 1 || rows < 1 || !inMapView(x, y)) return std::nullopt;
  // The first row's band starts at y 21, so y 38 is still in it and y 39 is in the next.
  const Cell c = cellInBands(x, y, MAP_VIEW_LEFT, MAP_VIEW_TOP + 3, scrollCol, scrollRow);
  return Cell{std::min(c.col, columns), std::min(c.row, rows)};
}

int MapGeometry::lastDrawnColumn(int row) const {
  return std::min(columns, scrollCol + visibleCols + (isOdd(row) ? -1 : 2));
}

bool MapGeometry::drawsCounter(int col, int row) const {
  return row >= scrollRow + 1 && row <= scrollRow + visibleRows && row <= rows && col >= scrollCol + 1 &&
         col >= 1 && col <= lastDrawnColumn(row);
}

bool MapGeometry::inView(int col, int row) const {
  return col >= scrollCol && col <= scrollCol + visibleCols && row >= scrollRow && row <= scrollRow + visibleRows;
}

Rect MapGeometry::redrawBox(int col, int row) const {
  const Point c = screenCorner(col, row);
  const int x = col == scrollCol ? MAP_VIEW_LEFT : c.x - 2;
  const int y = row == scrollRow ? c.y : c.y - 1;
  return Rect::fromSize(x, y, HEX_BOX_SIZE, HEX_BOX_SIZE);
}

Rect MapGeometry::sheetRectAt(const Rect& screen) const {
  return screen.translated(scrollCol * COLUMN_PITCH - MAP_VIEW_LEFT, mapTop + scrollRow * ROW_PITCH - MAP_VIEW_TOP);
}

void MapGeometry::overviewClick(int x, int y) {
  // A module without an overview leaves that axis where it is rather than divide by zero.
  if (overviewWidth > 0) scrollCol = columns * (x - frameWidth / 2) / overviewWidth;
  if (overviewHeight > 0) {
    // A click at y 25 with a frame 20 high, 10 rows and a 50-pixel overview gives row 3, raised to
    // 4 below.
    scrollRow = rows * (y - frameHeight / 2) / overviewHeight;
    if (isOdd(scrollRow)) ++scrollRow;
  }
  scrollCol = std::max(std::min(scrollCol, columns - visibleCols + 1), 0);
  // Clamped after the raise to even, which could otherwise pass the bottom; the limit itself may
  // be odd.
  scrollRow = std::min(std::max(scrollRow, 0), std::max(rows - visibleRows, 0));
}

bool MapGeometry::scroll(int key) {
  switch (key) {
    case vk::LEFT:
      if (scrollCol <= 0) return false;
      --scrollCol;
      return true;
    case vk::RIGHT:
      if (scrollCol >= columns - visibleCols + 1) return false;
      ++scrollCol;
      return true;
    case vk::UP:
      if (scrollRow <= 0) return false;
      scrollRow = std::max(scrollRow - 2, 0);
      return true;
    case vk::DOWN: {
      // A map whose spare rows are odd in number still reaches its last row.
      const int bottom = rows - visibleRows;
      if (scrollRow >= bottom) return false;
      scrollRow = std::min(scrollRow + 2, bottom);
      return true;
    }
    default:
      return false;
  }
}

void MapGeometry::centreOn(int col, int row) {
  // The upper limits are kept at 0 or more because std::clamp needs its bounds in order.
  scrollCol = std::clamp(col - visibleCols / 2, 0, std::max(columns - visibleCols, 0));
  scrollRow = std::clamp(row - visibleRows / 2, 0, std::max(rows - visibleRows, 0));
  if (isOdd(scrollRow)) --scrollRow;
}

}  // namespace brx
