#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace brx {

struct Pen {
  Colour colour;
  int width = 1;  // 1..3
};

// A 32-bit pixel buffer (0xFFRRGGBB, top row first) with the drawing the programs need.
// Everything clips to the surface; nothing draws outside it.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Colour fill = colours::black);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Keeps the pixels that still fit; new area gets the fill colour.
  void resize(int width, int height, Colour fill = colours::black);

  uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

  // Outside the surface: black, and setPixel does nothing.
  Colour pixel(int x, int y) const;
  void setPixel(int x, int y, Colour c);

  void fillRect(const Rect& r, Colour c);

  // Copies src rectangle of `source` to dst; when the sizes differ the source is stretched
  // colour-on-colour: each destination pixel takes the nearest source pixel, so a shrink
  // drops whole rows and columns and nothing is blended.
  void copyFrom(const Surface& source, const Rect& dst, const Rect& src);

  // A line from a to b without the end point, as the platform's LineTo draws it. Pens wider
  // than one pixel stamp a square at every point: width 2 covers (x-1..x, y-1..y), width 3
  // covers (x-1..x+1, y-1..y+1). A line from (u, v) to (u + 1, v) with width 3 is the
  // 3 x 3 dot at (u, v).
  void drawLine(Point a, Point b, const Pen& pen);
  // Connected lines through the points; only the very last point is left out.
  void drawPolyline(std::span<const Point> points, const Pen& pen);

  // Fills the 4-connected area that has the colour of (x, y) ("surface" fill).
  void floodFillSurface(Point start, Colour fill);
  // Fills the 4-connected area around (x, y) bounded by pixels of the border colour.
  void floodFillBorder(Point start, Colour border, Colour fill);

 private:
  void stamp(int x, int y, const Pen& pen);
  template <typename Inside>
  void floodFill(Point start, Colour fill, Inside inside);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Which source coordinate a destination coordinate takes in a colour-on-colour stretch of
// srcLength pixels onto dstLength pixels. Shared by every stretching copy.
inline int stretchSource(int dstOffset, int dstLength, int srcLength) {
  return static_cast<int>(static_cast<int64_t>(dstOffset) * srcLength / dstLength);
}

// The one rectangle copy of every raster (a Surface, the editor's 8-bit sheet): `dst` of
// `target` from `src` of `source`, the same size or stretched, clipped on both sides. A
// Raster has width(), height(), bounds() and row(y). The two must be different rasters: a
// copy within one goes through a scratch copy first.
template <typename Raster>
void copyRectangle(Raster& target, const Raster& source, const Rect& dst, const Rect& src) {
  const Rect clip = dst.intersected(target.bounds());
  if (clip.empty() || src.empty()) return;
  const int dw = dst.width(), dh = dst.height(), sw = src.width(), sh = src.height();
  if (dw == sw && dh == sh) {
    const Rect from = src.intersected(source.bounds()).translated(dst.left - src.left, dst.top - src.top);
    const Rect to = from.intersected(clip);
    if (to.empty()) return;
    const int dx = src.left - dst.left, dy = src.top - dst.top;
    for (int y = to.top; y < to.bottom; ++y)
      std::copy_n(source.row(y + dy) + to.left + dx, to.width(), target.row(y) + to.left);
    return;
  }
  for (int y = clip.top; y < clip.bottom; ++y) {
    const int sy = src.top + stretchSource(y - dst.top, dh, sh);
    if (sy < 0 || sy >= source.height()) continue;
    const auto* in = source.row(sy);
    auto* out = target.row(y);
    for (int x = clip.left; x < clip.right; ++x) {
      const int sx = src.left + stretchSource(x - dst.left, dw, sw);
      if (sx >= 0 && sx < source.width()) out[x] = in[sx];
    }
  }
}

}  // namespace brx
