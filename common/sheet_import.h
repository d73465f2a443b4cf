#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/dib.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// Turning a picture drawn in any paint program (a PNG, or a BMP of any depth) into a
// module's 8-bit sheet.

// The largest picture taken: what the largest sheet (250 x 250 hexes with a full image
// band) needs, with room to spare.
inline constexpr uint64_t MAX_IMPORT_PIXELS = uint64_t{32} << 20;

struct PictureReadResult {
  Surface picture;
  bool ok = false;
  std::string error;
};
// A PNG or a BMP from its bytes. With the sheet's size, a picture whose header declares
// another size is refused before any pixel is decoded, so that memory stays a small
// multiple of the sheet.
PictureReadResult readPicture(std::span<const uint8_t> bytes, std::optional<Size> sheetSize = std::nullopt);
// The largest file a picture for a sheet of this size can be (an uncompressed 32-bit BMP,
// and room for a PNG's other chunks): a larger file is refused before it is read whole.
inline size_t largestPictureFile(Size sheet) {
  return static_cast<size_t>(std::max(sheet.width, 0)) * static_cast<size_t>(std::max(sheet.height, 0)) * 4 +
         (size_t{16} << 20);
}

// How far a colour of the picture moved to the palette entry it became.
struct ColourMove {
  Colour from;
  Colour to;
  uint64_t pixels = 0;
  double distance = 0;  // in RGB
};

struct SheetImportResult {
  IndexedImage sheet;
  uint64_t colours = 0;        // distinct colours of the picture
  uint64_t exactColours = 0;   // found as they are in the palette
  uint64_t movedPixels = 0;
  double largestMove = 0;
  double meanMove = 0;         // over the moved pixels
  std::vector<ColourMove> largestMoves;  // the farthest moves, farthest first (at most 20)
};

// Every colour to its nearest entry of `palette` (at most 256 entries).
SheetImportResult importToPalette(const Surface& picture, const std::vector<Colour>& palette);

// The colours the programs draw the sheet's own parts with (counter cells and outlines,
// the frame strips, the sheet's ground): a palette made for a picture keeps them exactly.
std::vector<Colour> keptSheetColours();

// A palette of at most 256 colours made for the picture (without dithering, so that lines
// and digits stay crisp), holding `kept` exactly; then every colour to its nearest entry.
// Empty sheet and an error when the quantiser fails.
SheetImportResult importWithNewPalette(const Surface& picture, const std::vector<Colour>& kept, std::string& error);

// A picture shrunk (or enlarged) to fit `box` keeping its shape, each shown pixel the
// picture's pixel under it, for a dialog to show; `scale` is shown pixels per picture pixel.
Surface fittedPicture(const Surface& picture, Size box, double& scale);

// Lines that say how much the colours moved, for the user.
std::string describeImport(const SheetImportResult& result);

}  // namespace brx
