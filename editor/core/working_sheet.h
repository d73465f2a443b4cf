#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/dib.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// The editor's picture sheet while it is edited: 8-bit palette indices plus the palette,
// top row first. Every colour painted is snapped to its nearest palette entry first, so
// what the window shows is what Save writes. Everything clips to the sheet.
class WorkingSheet {
 public:
  WorkingSheet() = default;
  WorkingSheet(int width, int height, std::vector<Colour> palette, uint8_t fill);
  // A loaded picture: its own palette when it has one (1, 4 and 8 bits), else every pixel
  // snapped to the 216-colour cube of a new sheet.
  static WorkingSheet fromDib(const CDib& dib);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Rect bounds() const { return {0, 0, image_.width, image_.height}; }
  bool empty() const { return image_.pixels.empty(); }
  const std::vector<Colour>& palette() const { return image_.palette; }
  const IndexedImage& image() const { return image_; }

  uint8_t nearest(Colour c) const;
  Colour snapped(Colour c) const { return colourOf(nearest(c)); }
  Colour colourOf(uint8_t index) const;

  // Outside the sheet: index 0 (black for the cube), and writes do nothing.
  uint8_t index(int x, int y) const;
  Colour colour(int x, int y) const { return colourOf(index(x, y)); }
  void set(int x, int y, uint8_t index);
  void fill(const Rect& r, uint8_t index);

  // A rectangle's indices, row by row (outside pixels read 0), and putting them back.
  std::vector<uint8_t> read(const Rect& r) const;
  void write(const Rect& r, const std::vector<uint8_t>& pixels);
  // n indices into row y from column x on.
  void writeRun(int x, int y, const uint8_t* pixels, int n);

  // Draws `src` of the sheet at `dst` of the device, each sheet pixel as a scale x scale
  // square.
  void draw(Surface& device, Point dst, const Rect& src, int scale = 1) const;
  // Stretches `src` onto `dst` of the device colour-on-colour (pixels dropped, not blended).
  void drawStretched(Surface& device, const Rect& dst, const Rect& src) const;
  // For each index of `from`, the nearest entry of this sheet's palette.
  using PaletteMap = std::array<uint8_t, 256>;
  PaletteMap paletteMapFrom(const WorkingSheet& from) const;
  // Stretches `src` of `from` onto `dst` of this sheet colour-on-colour, through `map`.
  void stretchFrom(const WorkingSheet& from, const Rect& dst, const Rect& src, const PaletteMap& map);

 private:
  uint8_t* rowPtr(int y) { return image_.pixels.data() + static_cast<size_t>(y) * image_.width; }
  const uint8_t* rowPtr(int y) const { return image_.pixels.data() + static_cast<size_t>(y) * image_.width; }

  IndexedImage image_;
};

}  // namespace brx
