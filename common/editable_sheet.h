#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/dib.h"
#include "common/palette_match.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// The editor's working picture sheet: one palette index a pixel plus the palette, top row
// first. Every colour written is first snapped to its nearest palette entry, so what is
// shown, compared and saved are the same values and saving needs no quantising pass.
// Reads and writes outside the sheet are ignored (reads give index 0, black).
class EditableSheet {
 public:
  EditableSheet() = default;
  EditableSheet(int width, int height, std::vector<Colour> palette, uint8_t fill = 0);
  // A palette picture keeps its indices and palette; a picture without one (16, 24, 32
  // bits) is snapped to `palette`. Empty when nothing is loaded.
  static EditableSheet fromDib(const CDib& dib, const std::vector<Colour>& palette);
  // Every pixel snapped to `palette`.
  static EditableSheet fromSurface(const Surface& surface, std::vector<Colour> palette);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Rect bounds() const { return {0, 0, image_.width, image_.height}; }
  bool empty() const { return image_.width == 0 || image_.height == 0; }
  const std::vector<Colour>& palette() const { return image_.palette; }
  // The palette and the indices, as encodeBmp8 saves them.
  const IndexedImage& image() const { return image_; }

  uint8_t nearestIndex(Colour c) const { return matcher_ ? matcher_->nearest(c) : 0; }
  Colour snapped(Colour c) const { return colourOf(nearestIndex(c)); }
  // Black for an index past the palette's end, as the picture shows it.
  Colour colourOf(uint8_t index) const { return Colour::fromPixel(lut_[index]); }

  uint8_t index(int x, int y) const;
  Colour pixel(int x, int y) const { return colourOf(index(x, y)); }
  void setIndex(int x, int y, uint8_t index);
  void setPixel(int x, int y, Colour c) { setIndex(x, y, nearestIndex(c)); }
  void fillRect(const Rect& r, uint8_t index);

  // The pixels of r as a sheet of their own with the same palette; parts of r outside this
  // sheet come out as index 0.
  EditableSheet copyRect(const Rect& r) const;
  // Puts a block (indices taken as they are) with its top-left corner at `at`, clipped.
  void paste(const EditableSheet& block, Point at);
  // Copies src of `source` onto dst, stretching colour-on-colour when the sizes differ, with
  // the clipping of Surface::copyFrom. The indices are copied, so both sheets should share
  // one palette. The source may be this sheet; overlapping rectangles copy as through a
  // scratch copy.
  void copyFrom(const EditableSheet& source, const Rect& dst, const Rect& src);

  // Gives `index` to the 4-connected area of pixels having the index of `start`, not
  // leaving `box`. Returns the number of pixels changed.
  int floodFill(Point start, uint8_t index, const Rect& box);

  // Copies src (sheet pixels) to dst (device pixels) as CDib::draw does.
  void draw(Surface& device, const Rect& dst, const Rect& src) const;
  Surface toSurface() const;

 private:
  // The rectangle copy shared with Surface reads and writes rows directly.
  template <typename Raster>
  friend void copyRectangle(Raster& target, const Raster& source, const Rect& dst, const Rect& src);

  IndexRows rows() const { return {image_.pixels.data(), image_.width, image_.width, image_.height}; }
  uint8_t* row(int y) { return image_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image_.width); }
  const uint8_t* row(int y) const {
    return image_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image_.width);
  }
  void setPalette(std::vector<Colour> palette);

  IndexedImage image_;
  // Shared by the copies of a sheet, so that a block copied out keeps the cells found.
  std::shared_ptr<const PaletteMatcher> matcher_;
  std::array<uint32_t, 256> lut_ = paletteLut({});
};

}  // namespace brx
