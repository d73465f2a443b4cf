/*
 * Works out the pixel geometry of a hex map sheet and paints the parts that need no terrain.
 * newSheetLayout fixes the sizes, and hexBox turns them into positions that the corner, centre and
 * overview code build on. blankSheet comes first and makeOverview last, since it samples the
 * finished map.
 */
#include "tools/demo_module/sheet_layout.h"

#include <array>

#include "common/module_model.h"

namespace brx::demo {

namespace {

constexpr Colour SHEET_GREY{204, 204, 204};

// First box column of mask row j (1..25); the row runs to 26 minus it.
int maskStart(int j) {
  // Entry 0 only pads the table so that j can index it directly; row 1 covers 12 to 14, row 7
  // covers 1 to 25.
  static constexpr std::array<int, 26> START = {0, 12, 10, 8, 6, 4, 2, 1, 1, 1, 1, 1, 1, 1,
                                                1, 1,  1,  1, 1, 1, 2, 4, 6, 8, 10, 12};
  return START[static_cast<size_t>(j)];
}

}  // namespace

SheetLayout newSheetLayout(int columns, int rows, int imagesWanted) {
  SheetLayout l;
  l.columns = columns;
  l.rows = rows;
  l.mapWidth = (columns + 2) * 24;
  l.mapHeight = (rows + 3) * 18;
  l.imageCols = (l.mapWidth - IMAGE_GRID_LEFT) / IMAGE_PITCH_X;
  l.imageRows = 7;
  l.imageBandHeight = 120;
  while (imagesWanted > l.imageCols * l.imageRows) {
    ++l.imageRows;
    l.imageBandHeight += IMAGE_PITCH_Y;
  }
  l.mapTop = l.imageBandHeight + 1;
  // The limit is 144 / 99, so the overview fits 144 x 99 without distortion: 20 x 10 hexes give
  // 144 x 72, 10 x 10 give 99 x 99.
  if (static_cast<double>(columns) / rows >= 1.4545455) {
    l.overviewWidth = 144;
    l.overviewHeight = rows * 144 / columns;
  } else {
    l.overviewHeight = 99;
    l.overviewWidth = columns * 99 / rows;
  }
  return l;
}

Point hexBox(const SheetLayout& layout, int column, int row) {
  // Odd rows sit half a hex (12 pixels) further right. With mapTop 121, row 1 gives y 120, and
  // mask row 1 then lands on 121.
  return {row % 2 == 1 ? 24 * column - 12 : 24 * column - 24, layout.mapTop + 18 * row - 19};
}

Point hexCentre(const SheetLayout& layout, int column, int row) {
  const Point b = hexBox(layout, column, row);
  return {b.x + 13, b.y + 13};
}

void hexCorners(const SheetLayout& layout, int column, int row, Point out[6]) {
  const Point b = hexBox(layout, column, row);
  const int l = b.x + 1, t = b.y + 1;
  out[0] = {l + 12, t};
  out[1] = {l + 24, t + 6};
  out[2] = {l + 24, t + 17};
  out[3] = {l + 12, t + 24};
  out[4] = {l, t + 17};
  out[5] = {l, t + 6};
}

bool inHexMask(int i, int j) {
  if (j < 1 || j > 25) return false;
  const int a = maskStart(j);
  return i >= a && i <= 26 - a;
}

bool onHexBorder(int i, int j) {
  if (!inHexMask(i, j)) return false;
  // Diagonal neighbours count too, and positions outside the box count as outside the mask.
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di)
      if (!inHexMask(i + di, j + dj)) return true;
  return false;
}

void stampHex(Surface& sheet, Point box, const Surface& tile) {
  // Boxes overlap, being 27 wide at a pitch of 24, so copying whole squares would overwrite
  // neighbouring hexes.
  for (int j = 1; j <= 25; ++j)
    for (int i = maskStart(j); i <= 26 - maskStart(j); ++i) sheet.setPixel(box.x + i, box.y + j, tile.pixel(i, j));
}

Surface blankSheet(const SheetLayout& layout) {
  Surface sheet(layout.sheetWidth(), layout.sheetHeight(), SHEET_GREY);
  const ImageTable images(layout.imageRows, layout.imageCols);
  for (int i = 1; i <= images.count(); ++i) sheet.fillRect(images.rect(i), colours::white);
  const Point frame[] = {{0, 101}, {145, 101}, {145, 0}};
  sheet.drawPolyline(frame, Pen{colours::red, 2});
  // The editor draws the marker in RGB(1, 1, 1); the 216-colour palette stores it as black.
  const Point marker[] = {{16, 102}, {18, 102}, {18, 117}, {0, 117}, {0, 114}};
  sheet.drawPolyline(marker, Pen{colours::black, 1});
  return sheet;
}

void makeOverview(Surface& sheet, const SheetLayout& layout) {
  Surface scratch(layout.columns * 7 + 7, layout.rows * 6, SHEET_GREY);
  for (int r = 1; r <= layout.rows; ++r) {
    const int x0 = r % 2 == 1 ? 3 : 0;
    for (int c = 1; c <= layout.columns; ++c) {
      const Point b = hexBox(layout, c, r);
      // Samples box rows 7 to 19, where the mask has its full width, so no neighbour's pixels get
      // in.
      scratch.copyFrom(sheet, Rect::fromSize(x0 + 7 * (c - 1), 6 * (r - 1), 7, 6),
                       Rect::fromSize(b.x + 3, b.y + 7, 21, 13));
    }
  }
  sheet.copyFrom(scratch, Rect::fromSize(0, 0, layout.overviewWidth, layout.overviewHeight), scratch.bounds());
}

}  // namespace brx::demo
