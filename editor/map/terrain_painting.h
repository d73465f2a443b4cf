#pragma once

#include <cstdint>

#include "common/editable_sheet.h"
#include "common/hex_geometry.h"
#include "common/sheet_layout.h"
#include "editor/core/edit_history.h"

namespace brx {

// The sheet operations of the magnified hex editor and Hex Copy. Each works on one 27 x 27
// box and never writes outside it.

// Top-left corner of the box of hex (column, row) in the sheet, and the box.
inline Point hexBoxCorner(int mapTop, int column, int row) {
  const Rect box = sheetHexBox({column, row}, mapTop);
  return {box.left, box.top};
}
inline Rect hexBoxRect(Point box) { return Rect::fromSize(box.x, box.y, HEX_BOX_SIZE, HEX_BOX_SIZE); }

// Sets box pixel (i, j); the corners outside the mask belong to the neighbours' boxes and
// are painted as well, as the magnified editor shows them.
void paintBoxPixel(EditableSheet& sheet, Point box, int i, int j, uint8_t index);

// Fills the 4-connected area of box pixels that have the colour of (i, j), within the box.
void fillInBox(EditableSheet& sheet, Point box, int i, int j, uint8_t index);

// Paints the 96 pixels of the hexagon's border ring.
void paintHexBorder(EditableSheet& sheet, Point box, uint8_t index);

// Within the mask, pixels of `back` become `fore` and pixels of `fore` become `back`.
void swapInMask(EditableSheet& sheet, Point box, uint8_t fore, uint8_t back);

// Stamps the hexagon of the source box onto the target box. Neighbouring boxes share
// pixels, so the source is copied first and stamped from the copy.
void hexCopy(EditableSheet& sheet, Point sourceBox, Point targetBox);

// A step for the history from a box's pixels before an operation and the sheet now.
PixelChange boxChange(const EditableSheet& sheet, const Rect& area, EditableSheet before);

}  // namespace brx
