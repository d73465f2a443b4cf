#pragma once

#include "editor/core/working_sheet.h"
#include "platform/geometry.h"

namespace brx {

// The 27 x 27 box every map hex has in the sheet, its hexagon mask and the mask's border
// ring. Box pixel (i, j) is sheet pixel (box.x + i, box.y + j).
inline constexpr int HEX_BOX_SIZE = 27;

// Top-left corner of the box of hex (column, row); odd rows lie 12 pixels further right.
inline Point hexBoxCorner(int mapTop, int column, int row) {
  return {row % 2 == 1 ? 24 * column - 12 : 24 * column - 24, mapTop + 18 * row - 19};
}
inline Rect hexBoxRect(Point box) { return Rect::fromSize(box.x, box.y, HEX_BOX_SIZE, HEX_BOX_SIZE); }

// Mask row j (1..25) covers box columns maskStart(j) .. 26 - maskStart(j); other rows none.
int maskStart(int j);
bool inHexMask(int i, int j);
bool onHexBorder(int i, int j);
inline constexpr int HEX_MASK_PIXELS = 481;
inline constexpr int HEX_BORDER_PIXELS = 96;

// Stamps the mask pixels of `tile` (27 x 27 indices, row by row) onto the box at `box`.
// Pixels outside the mask, the neighbours' corners, stay as they are.
void stampHexMask(WorkingSheet& sheet, Point box, const std::vector<uint8_t>& tile);

}  // namespace brx
