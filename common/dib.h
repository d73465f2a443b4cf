#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/file_io.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// The texts the bitmap class shows in its own boxes (information icon, default caption).
inline constexpr std::string_view DIB_TOO_BIG_TEXT = "DIB_TOO_BIG";
inline constexpr std::string_view CANNOT_LOAD_DIB_TEXT = "CANNOT_LOAD_DIB";

struct DibLoadResult {
  bool ok = false;
  // Texts for the boxes to show, in order ("DIB_TOO_BIG", "CANNOT_LOAD_DIB"); empty when
  // the file could not be opened at all (the caller shows its own message then).
  std::vector<std::string_view> boxes;
};

// An 8-bit picture in memory: top row first, `width` bytes a row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<Colour> palette;  // up to 256 entries
  std::vector<uint8_t> pixels;  // width * height palette indices
};

// A device-independent bitmap: the module's picture sheet. Coordinates are top-down sheet
// pixels; the stored rows run bottom-up as in the file.
class CDib {
 public:
  static constexpr std::string_view CLASS_NAME = "CDib";

  DibLoadResult load(const std::string& path);
  // Takes the bytes of a whole .bmp file; an uncompressed 8-bit picture keeps them as they are.
  DibLoadResult loadFromBytes(FileBytes fileBytes);
  DibLoadResult loadFromBytes(std::span<const uint8_t> fileBytes) { return loadFromBytes(FileBytes(fileBytes.begin(), fileBytes.end())); }
  void clear();

  bool hasPicture() const;
  // Differs for every picture loaded in the run (0 for none) and stays while this one is
  // kept, also in copies: what a cache of its drawn pixels is keyed on.
  uint64_t serial() const;
  // 1 x 1 before a load, as the class always reported.
  int width() const;
  int height() const;
  int bitsPerPixel() const;  // as stored in the file
  // The palette built from the colour table; empty when the picture has none (16, 24, 32 bits).
  const std::vector<Colour>& palette() const;

  Colour pixel(int x, int y) const;  // black outside the picture
  // Copies src (sheet pixels) to dst (device pixels), stretching colour-on-colour when the
  // sizes differ. Returns false, drawing nothing, when no picture is loaded.
  bool draw(Surface& device, const Rect& dst, const Rect& src) const;
  // The whole picture as a surface.
  Surface toSurface() const;

  // Palette pictures (1, 4 and 8 bits) keep one palette index a pixel.
  bool indexed() const;
  // 0 outside the picture or when it has no indices.
  uint8_t index(int x, int y) const;
  // The indices top row first with the palette; empty when the picture has no indices.
  IndexedImage indexedImage() const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

// Rows of one palette index a pixel: row y starts at top + y * step (step is negative for
// rows stored bottom-up).
struct IndexRows {
  const uint8_t* top = nullptr;
  ptrdiff_t step = 0;
  int width = 0;
  int height = 0;
  const uint8_t* row(int y) const { return top + static_cast<ptrdiff_t>(y) * step; }
};

// A palette as surface pixels, black past its end: what an index shows as.
std::array<uint32_t, 256> paletteLut(const std::vector<Colour>& palette);

// Copies src (index pixels) to dst (device pixels) through the palette, with the clipping
// and the colour-on-colour stretch of Surface::copyFrom. Every indexed picture draws so.
void drawIndexed(Surface& device, const Rect& dst, const Rect& src, const IndexRows& rows,
                 const std::array<uint32_t, 256>& palette);

// Bytes of an 8-bit uncompressed .bmp (40-byte header, 4-byte colour entries) as the editor
// saves its sheet.
std::vector<uint8_t> encodeBmp8(const IndexedImage& image);

// Maps every pixel of a surface to the nearest colour of the palette (the editor's sheet is
// kept at 32 bits while painting and saved with its palette).
IndexedImage quantizeToPalette(const Surface& surface, const std::vector<Colour>& palette);

// The 216-colour palette of a new sheet: entry 36r + 6g + b, levels 0, 51, ..., 255.
std::vector<Colour> webPalette216();

}  // namespace brx
