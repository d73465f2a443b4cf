#pragma once

#include <cstdint>

#include "editor/core/edit_history.h"
#include "editor/core/hex_box.h"
#include "editor/core/working_sheet.h"

namespace brx {

// The sheet operations of the magnified hex editor and Hex Copy. Each works on one 27 x 27
// box and never writes outside it.

// Sets box pixel (i, j); the corners outside the mask belong to the neighbours' boxes and
// are painted as well, as the magnified editor shows them.
void paintBoxPixel(WorkingSheet& sheet, Point box, int i, int j, uint8_t index);

// Fills the 4-connected area of box pixels that have the colour of (i, j), within the box.
void fillInBox(WorkingSheet& sheet, Point box, int i, int j, uint8_t index);

// Paints the 96 pixels of the hexagon's border ring.
void paintHexBorder(WorkingSheet& sheet, Point box, uint8_t index);

// Within the mask, pixels of `back` become `fore` and pixels of `fore` become `back`.
void swapInMask(WorkingSheet& sheet, Point box, uint8_t fore, uint8_t back);

// Stamps the hexagon of the source box onto the target box. Neighbouring boxes share
// pixels, so the source is copied first and stamped from the copy.
void hexCopy(WorkingSheet& sheet, Point sourceBox, Point targetBox);

// A step for the history from a box's pixels before an operation and the sheet now.
PixelChange boxChange(const WorkingSheet& sheet, const Rect& area, std::vector<uint8_t> before);

}  // namespace brx
