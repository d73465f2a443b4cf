/*
 * Keeps a picture as one palette index per pixel and offers clipped reading, painting and drawing
 * on it. Colours are turned into indices by nearest() and back by colourOf(). Drawing to a device
 * first turns the palette into a table of 256 device pixels, while stretching from another sheet
 * needs a palette map built beforehand by paletteMapFrom().
 */
#include "editor/core/working_sheet.h"

#include <algorithm>
#include <cstring>

namespace brx {

namespace {

// The squared distance orders colours as the true one would, so no root is needed.
int distance(Colour a, Colour b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

WorkingSheet::WorkingSheet(int width, int height, std::vector<Colour> palette, uint8_t fill) {
  image_.width = std::max(width, 0);
  image_.height = std::max(height, 0);
  image_.palette = std::move(palette);
  // The cast makes the product a size_t before multiplying, so large sheets do not overflow int.
  image_.pixels.assign(static_cast<size_t>(image_.width) * image_.height, fill);
}

WorkingSheet WorkingSheet::fromDib(const CDib& dib) {
  std::vector<Colour> palette = dib.palette();
  if (palette.empty()) palette = webPalette216();
  WorkingSheet sheet;
  sheet.image_ = quantizeToPalette(dib.toSurface(), palette);
  return sheet;
}

uint8_t WorkingSheet::nearest(Colour c) const {
  int best = 0;
  int bestDistance = 1 << 30;
  const size_t n = std::min<size_t>(image_.palette.size(), 256);
  for (size_t i = 0; i < n; ++i) {
    const int d = distance(c, image_.palette[i]);
    // Strictly less keeps the lowest index when two entries are equally near; an empty palette
    // leaves index 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

Colour WorkingSheet::colourOf(uint8_t index) const {
  // Indices past the end of a short palette show as black.
  return index < image_.palette.size() ? image_.palette[index] : colours::black;
}

uint8_t WorkingSheet::index(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
  return rowPtr(y)[x];
}

void WorkingSheet::set(int x, int y, uint8_t index) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  rowPtr(y)[x] = index;
}

void WorkingSheet::fill(const Rect& r, uint8_t index) {
  const Rect c = r.intersected(bounds());
  if (c.empty()) return;
  for (int y = c.top; y < c.bottom; ++y) std::memset(rowPtr(y) + c.left, index, static_cast<size_t>(c.width()));
}

std::vector<uint8_t> WorkingSheet::read(const Rect& r) const {
  std::vector<uint8_t> out(static_cast<size_t>(std::max(r.width(), 0)) * std::max(r.height(), 0), 0);
  const Rect c = r.intersected(bounds());
  if (c.empty()) return out;
  // Offsets are taken from `r`, not the clipped part: with r.left = -2 and a width of 5, a wide
  // enough sheet fills positions 2 to 4 of each row.
  for (int y = c.top; y < c.bottom; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y - r.top) * r.width() + (c.left - r.left), rowPtr(y) + c.left,
                static_cast<size_t>(c.width()));
  return out;
}

void WorkingSheet::write(const Rect& r, const std::vector<uint8_t>& pixels) {
  // A buffer of the wrong size is refused whole, since the copy below relies on r's width as its
  // row stride.
  if (pixels.size() != static_cast<size_t>(std::max(r.width(), 0)) * std::max(r.height(), 0)) return;
  const Rect c = r.intersected(bounds());
  if (c.empty()) return;
  for (int y = c.top; y < c.bottom; ++y)
    std::memcpy(rowPtr(y) + c.left, pixels.data() + static_cast<size_t>(y - r.top) * r.width() + (c.left - r.left),
                static_cast<size_t>(c.width()));
}

void WorkingSheet::writeRun(int x, int y, const uint8_t* pixels, int n) {
  if (y < 0 || y >= image_.height) return;
  // With x = -3 and n = 10, columns 0 to 6 are written from pixels[3] on.
  const int from = std::max(x, 0), to = std::min(x + n, image_.width);
  if (from >= to) return;
  std::memcpy(rowPtr(y) + from, pixels + (from - x), static_cast<size_t>(to - from));
}

void WorkingSheet::draw(Surface& device, Point dst, const Rect& src, int scale) const {
  if (scale < 1) return;
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = colourOf(static_cast<uint8_t>(i)).pixel();
  const Rect s = src.intersected(bounds());
  for (int y = s.top; y < s.bottom; ++y) {
    const uint8_t* in = rowPtr(y);
    for (int dy = 0; dy < scale; ++dy) {
      // Measured from the unclipped `src`, so cutting it to the sheet does not move the picture;
      // at scale 2 the row 3 below src.top lands on dst.y + 6 and + 7.
      const int ty = dst.y + (y - src.top) * scale + dy;
      if (ty < 0 || ty >= device.height()) continue;
      uint32_t* out = device.row(ty);
      for (int x = s.left; x < s.right; ++x) {
        const int tx0 = dst.x + (x - src.left) * scale;
        for (int dx = 0; dx < scale; ++dx) {
          const int tx = tx0 + dx;
          if (tx >= 0 && tx < device.width()) out[tx] = lut[in[x]];
        }
      }
    }
  }
}

void WorkingSheet::drawStretched(Surface& device, const Rect& dst, const Rect& src) const {
  if (dst.empty() || src.empty()) return;
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = colourOf(static_cast<uint8_t>(i)).pixel();
  const Rect d = dst.intersected(device.bounds());
  for (int y = d.top; y < d.bottom; ++y) {
    // Scaling uses the full `dst` height, so a partly hidden target shows the same picture, only
    // cut.
    const int sy = src.top + stretchSource(y - dst.top, dst.height(), src.height());
    uint32_t* out = device.row(y);
    for (int x = d.left; x < d.right; ++x) {
      const int sx = src.left + stretchSource(x - dst.left, dst.width(), src.width());
      out[x] = lut[index(sx, sy)];
    }
  }
}

WorkingSheet::PaletteMap WorkingSheet::paletteMapFrom(const WorkingSheet& from) const {
  PaletteMap map{};
  // Doing the 256 searches once spares a palette search for every stretched pixel.
  for (int i = 0; i < 256; ++i) map[static_cast<size_t>(i)] = nearest(from.colourOf(static_cast<uint8_t>(i)));
  return map;
}

void WorkingSheet::stretchFrom(const WorkingSheet& from, const Rect& dst, const Rect& src, const PaletteMap& map) {
  if (dst.empty() || src.empty()) return;
  const Rect d = dst.intersected(bounds());
  for (int y = d.top; y < d.bottom; ++y) {
    const int sy = src.top + stretchSource(y - dst.top, dst.height(), src.height());
    uint8_t* out = rowPtr(y);
    for (int x = d.left; x < d.right; ++x) {
      const int sx = src.left + stretchSource(x - dst.left, dst.width(), src.width());
      // `map` must come from this sheet's paletteMapFrom(from), or the indices would mean other
      // colours.
      out[x] = map[from.index(sx, sy)];
    }
  }
}

}  // namespace brx
