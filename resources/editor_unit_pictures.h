#pragma once

#include "platform/surface.h"

namespace brx {

// The Unit Editor's two pictures, read back from the dialog's own surface when used.
// The stamps: 80 x 80, 4 x 4 cells of 20 x 20, each with a black 13 x 9 symbol on white at
// (3, 4) of its cell.
Surface unitStampPicture();
// The glyph strip: 80 x 13, the digits 1..9 and 0 in black 5 x 6 cells, glyph g at
// (8g - 5, 4).
Surface unitGlyphStrip();

}  // namespace brx
