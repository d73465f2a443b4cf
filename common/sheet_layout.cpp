/*
 * Works out the measures of a module's sheet and draws its fixed parts. newSheetLayout gives the
 * sizes that the drawing functions take: blankSheet paints the ground on a Surface, newSheet
 * builds a palette sheet with every hex stamped, and makeOverview shrinks the finished map into
 * the corner. The hexagon is defined once, by maskStart, and the mask, its border and both ways of
 * stamping follow from it. makeOverview reads the map's pixels, so it has to run after the map is
 * drawn.
 */
#include "common/sheet_layout.h"

#include <algorithm>
#include <array>

#include "common/dib.h"
#include "common/module_model.h"

namespace brx {

namespace {

// keptSheetColours lists these two values as well, so a change here has to be made there too.
constexpr Colour SHEET_GREY{204, 204, 204};
constexpr Colour NEW_HEX_GROUND{255, 255, 204};

// First box column of mask row j (1..25); the row runs to 26 minus it.
int maskStart(int j) {
  // Row 1 starts at 12 and runs to 14, three pixels; row 7 runs from 1 to 25. Entry 0 only fills
  // the place of row 0, which is outside the mask.
  static constexpr std::array<int, 26> START = {0, 12, 10, 8, 6, 4, 2, 1, 1, 1, 1, 1, 1, 1,
                                                1, 1,  1,  1, 1, 1, 2, 4, 6, 8, 10, 12};
  return START[static_cast<size_t>(j)];
}

template <class Sheet>
void stampMask(Sheet& sheet, Point box, const Sheet& tile) {
  for (int j = 1; j <= 25; ++j)
    for (int i = maskStart(j); i <= 26 - maskStart(j); ++i) sheet.setPixel(box.x + i, box.y + j, tile.pixel(i, j));
}

// The frame strips the player copies for the frame over the overview, and the stack marker.
void drawFrameAndMarker(Surface& sheet) {
  const Point frame[] = {{0, 101}, {145, 101}, {145, 0}};
  sheet.drawPolyline(frame, Pen{colours::red, 2});
  // The editor draws the marker in RGB(1, 1, 1); the 216-colour palette stores it as black.
  const Point marker[] = {{16, 102}, {18, 102}, {18, 117}, {0, 117}, {0, 114}};
  sheet.drawPolyline(marker, Pen{colours::black, 1});
}
// The corner of the sheet those two cover.
constexpr Rect FRAME_CORNER = {0, 0, 146, 118};

template <class Sheet>
void overviewInto(Sheet& sheet, const SheetLayout& layout, Sheet scratch) {
  for (int r = 1; r <= layout.rows; ++r) {
    // Odd rows are shifted by 3, about half a shrunk hex, to follow the staggered map. The 7 spare
    // columns of the scratch make room for that shift.
    const int x0 = r % 2 == 1 ? 3 : 0;
    for (int c = 1; c <= layout.columns; ++c) {
      const Rect box = sheetHexBox({c, r}, layout.mapTop);
      scratch.copyFrom(sheet, Rect::fromSize(x0 + 7 * (c - 1), 6 * (r - 1), 7, 6),
                       Rect::fromSize(box.left + 3, box.top + 7, 21, 13));
    }
  }
  // The stretch comes after the loop, so the overview is written only once the whole map has been
  // read.
  sheet.copyFrom(scratch, Rect::fromSize(0, 0, layout.overviewWidth, layout.overviewHeight), scratch.bounds());
}

}  // namespace

SheetLayout newSheetLayout(int columns, int rows, int imagesWanted) {
  SheetLayout l;
  l.columns = columns;
  l.rows = rows;
  l.mapWidth = (columns + 2) * COLUMN_PITCH;
  l.mapHeight = (rows + 3) * ROW_PITCH;
  l.imageCols = std::clamp((l.mapWidth - IMAGE_GRID_LEFT) / IMAGE_PITCH_X, 0, MAX_IMAGE_GRID_SIDE);
  l.imageRows = 7;
  l.imageBandHeight = 120;
  // For 20 x 20 hexes and 127 images, 18 columns by 7 rows hold 126, so one row is added and the
  // band grows from 120 to 137. At 255 rows the loop gives up, and the grid may then hold fewer
  // images than wanted.
  while (imagesWanted > l.imageCount() && l.imageRows < MAX_IMAGE_GRID_SIDE) {
    ++l.imageRows;
    l.imageBandHeight += IMAGE_PITCH_Y;
  }
  l.mapTop = l.imageBandHeight + 1;
  // The limit is 144 / 99, so the overview fits a box of that size. 40 x 20 hexes have a ratio of
  // 2 and get 144 x 72; 30 x 24 have 1.25 and get 123 x 99, rounded down.
  if (rows > 0 && static_cast<double>(columns) / rows >= 1.4545455) {
    l.overviewWidth = 144;
    l.overviewHeight = rows * 144 / columns;
  } else if (rows > 0) {
    l.overviewHeight = 99;
    l.overviewWidth = columns * 99 / rows;
  }
  return l;
}

bool inHexMask(int i, int j) {
  // This test must come before maskStart, which indexes its table unchecked; onHexBorder asks
  // about rows outside the mask.
  if (j < 1 || j > 25) return false;
  const int a = maskStart(j);
  return i >= a && i <= 26 - a;
}

// A mask pixel is on the border when one of its eight neighbours, diagonals included, is outside.
// (4, 6) is, because row 5 starts at 4 and leaves out (3, 5); (5, 6) is not.
bool onHexBorder(int i, int j) {
  if (!inHexMask(i, j)) return false;
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di)
      if (!inHexMask(i + di, j + dj)) return true;
  return false;
}

void stampHex(Surface& sheet, Point box, const Surface& tile) { stampMask(sheet, box, tile); }

void stampHex(EditableSheet& sheet, Point box, const EditableSheet& tile) {
  // A run per mask row: a new sheet of the largest map stamps 62,500 hexes.
  for (int j = 1; j <= 25; ++j) {
    // Columns a to 26 - a make 27 - 2a pixels: 3 in row 1, 25 in row 7.
    const int a = maskStart(j), n = HEX_BOX_SIZE - 2 * a;
    sheet.copyFrom(tile, Rect::fromSize(box.x + a, box.y + j, n, 1), Rect::fromSize(a, j, n, 1));
  }
}

Surface blankSheet(const SheetLayout& layout) {
  Surface sheet(layout.sheetWidth(), layout.sheetHeight(), SHEET_GREY);
  const ImageTable images(layout.imageRows, layout.imageCols);
  for (int i = 1; i <= images.count(); ++i) sheet.fillRect(images.rect(i), colours::white);
  drawFrameAndMarker(sheet);
  return sheet;
}

EditableSheet newSheet(const SheetLayout& layout) {
  EditableSheet sheet(layout.sheetWidth(), layout.sheetHeight(), webPalette216());
  const uint8_t grey = sheet.nearestIndex(SHEET_GREY);
  sheet.fillRect(sheet.bounds(), grey);

  // The tile has the sheet's own palette, so its indices mean the same colours when stamped.
  EditableSheet tile(HEX_BOX_SIZE, HEX_BOX_SIZE, sheet.palette(), grey);
  const uint8_t ground = tile.nearestIndex(NEW_HEX_GROUND), ring = tile.nearestIndex(colours::black);
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i)
      if (inHexMask(i, j)) tile.setIndex(i, j, onHexBorder(i, j) ? ring : ground);
  for (int r = 1; r <= layout.rows; ++r)
    for (int c = 1; c <= layout.columns; ++c) {
      const Rect box = sheetHexBox({c, r}, layout.mapTop);
      stampHex(sheet, {box.left, box.top}, tile);
    }

  const ImageTable images(layout.imageRows, layout.imageCols);
  const uint8_t white = sheet.nearestIndex(colours::white);
  for (int i = 1; i <= images.count(); ++i) sheet.fillRect(images.rect(i), white);
  // The strips are drawn on a Surface, which drawFrameAndMarker needs, then converted to the
  // sheet's palette. The corner is 118 rows high and the image band at least 120, so the paste
  // stays clear of the hexes.
  Surface corner(FRAME_CORNER.width(), FRAME_CORNER.height(), SHEET_GREY);
  drawFrameAndMarker(corner);
  sheet.paste(EditableSheet::fromSurface(corner, sheet.palette()), {FRAME_CORNER.left, FRAME_CORNER.top});
  return sheet;
}

void makeOverview(Surface& sheet, const SheetLayout& layout) {
  overviewInto(sheet, layout, Surface(layout.columns * 7 + 7, layout.rows * 6, SHEET_GREY));
}

void makeOverview(EditableSheet& sheet, const SheetLayout& layout) {
  overviewInto(sheet, layout,
               EditableSheet(layout.columns * 7 + 7, layout.rows * 6, sheet.palette(), sheet.nearestIndex(SHEET_GREY)));
}

}  // namespace brx
