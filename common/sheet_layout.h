#pragma once

#include "common/editable_sheet.h"
#include "common/hex_geometry.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// The module file keeps the image grid's columns and rows in one byte each.
inline constexpr int MAX_IMAGE_GRID_SIDE = 255;

// The sizes derived for a new module of columns x rows hexes whose image grid must hold at
// least imagesWanted unit images.
struct SheetLayout {
  int columns = 0;
  int rows = 0;
  int mapWidth = 0;
  int mapHeight = 0;
  int imageCols = 0;
  int imageRows = 0;
  int imageBandHeight = 0;
  int mapTop = 0;
  int overviewWidth = 0;
  int overviewHeight = 0;

  int sheetWidth() const { return mapWidth; }
  int sheetHeight() const { return imageBandHeight + mapHeight; }
  int imageCount() const { return imageCols * imageRows; }
};

// Columns and rows from 1. The image grid is as wide as the map allows, at most 255 columns
// (from 218 map columns the width would allow more), and grows by rows, at most 255.
SheetLayout newSheetLayout(int columns, int rows, int imagesWanted);

// Box pixel (i, j) of the hexagon mask (481 pixels) and of its border ring (96 pixels).
bool inHexMask(int i, int j);
bool onHexBorder(int i, int j);

// Copies the mask pixels of a 27 x 27 tile onto the box whose top-left corner is `box`, as
// Hex Copy stamps a hex. A tile cut from the same sheet must be a copy, not the sheet.
void stampHex(Surface& sheet, Point box, const Surface& tile);
void stampHex(EditableSheet& sheet, Point box, const EditableSheet& tile);

// A new sheet's ground: grey, white image cells, the two frame strips and the stack marker,
// the map area left grey for the terrain.
Surface blankSheet(const SheetLayout& layout);
// The editor's new sheet: the 216-colour palette, the ground of blankSheet, and every map
// hex stamped with a pale yellow hexagon in a black ring.
EditableSheet newSheet(const SheetLayout& layout);

// Rebuilds the overview from the map: each hex's 21 x 13 centre shrunk to 7 x 6 on a grey
// scratch picture, which is then stretched onto the overview area.
void makeOverview(Surface& sheet, const SheetLayout& layout);
void makeOverview(EditableSheet& sheet, const SheetLayout& layout);

}  // namespace brx
