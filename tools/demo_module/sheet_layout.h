#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx::demo {

// The sizes the editor derives for a new module of columns x rows hexes whose image grid
// must hold at least imagesWanted unit images.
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
};

SheetLayout newSheetLayout(int columns, int rows, int imagesWanted);

// Top-left corner of the 27 x 27 box of hex (column, row) in the sheet.
Point hexBox(const SheetLayout& layout, int column, int row);
// The pixel at the middle of the hexagon.
Point hexCentre(const SheetLayout& layout, int column, int row);
// The six corners, clockwise from the top one.
void hexCorners(const SheetLayout& layout, int column, int row, Point out[6]);

inline constexpr int HEX_BOX = 27;

// Box pixel (i, j) of the hexagon mask and of its border ring.
bool inHexMask(int i, int j);
bool onHexBorder(int i, int j);

// Copies the mask pixels of a 27 x 27 tile onto the box at `box`, as Hex Copy stamps a hex.
void stampHex(Surface& sheet, Point box, const Surface& tile);

// A new sheet as the editor starts one: grey ground, white image cells, the two frame
// strips and the stack marker. The map area is left grey for the terrain.
Surface blankSheet(const SheetLayout& layout);

// Rebuilds the overview from the map the way the editor's Make Overview does.
void makeOverview(Surface& sheet, const SheetLayout& layout);

}  // namespace brx::demo
