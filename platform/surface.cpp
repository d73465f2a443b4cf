/*
 * Draws on a sheet of 32-bit pixels stored row after row: fills, copies, lines and flood fills.
 * Lines go point by point through stamp, which ends in setPixel or fillRect; both clip to the
 * sheet, so a shape may hang over its edge. Rectangles leave out their right and bottom edges. The
 * two public flood fills differ only in the test they hand to the shared floodFill.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>

namespace brx {

Surface::Surface(int width, int height, Colour fill) { resize(width, height, fill); }

// Keeps the picture's top left part that fits both sizes and gives new area the fill colour.
// Negative sizes count as 0.
void Surface::resize(int width, int height, Colour fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint32_t> next(static_cast<size_t>(width) * height, fill.pixel());
  const int keepW = std::min(width, width_);
  const int keepH = std::min(height, height_);
  for (int y = 0; y < keepH; ++y)
    std::copy_n(row(y), keepW, next.data() + static_cast<size_t>(y) * width);
  // The old width must stay in force until the copying is done, because row() finds the old rows
  // with it; the members change only now.
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
}

Colour Surface::pixel(int x, int y) const {
  // Outside the sheet the answer is black, which a caller cannot tell from a black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return colours::black;
  return Colour::fromPixel(row(y)[x]);
}

void Surface::setPixel(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  row(y)[x] = c.pixel();
}

void Surface::fillRect(const Rect& r, Colour c) {
  const Rect clip = r.intersected(bounds());
  if (clip.empty()) return;
  const uint32_t p = c.pixel();
  for (int y = clip.top; y < clip.bottom; ++y) std::fill(row(y) + clip.left, row(y) + clip.right, p);
}

void Surface::copyFrom(const Surface& source, const Rect& dst, const Rect& src) {
  if (dst.empty() || src.empty()) return;
  if (&source == this) {
    // Overlapping rectangles of one surface (Hex Copy onto a neighbour) copy as if through
    // a scratch copy, as a blit does.
    const Rect from = src.intersected(bounds());
    if (from.empty()) return;
    Surface scratch(from.width(), from.height());
    scratch.copyFrom(*this, scratch.bounds(), from);
    // The scratch surface holds only the part of src inside the sheet. Shifting the unclipped src
    // by that part's corner keeps each source pixel paired with its target: with src from x = -2
    // to 8, the scratch is 8 wide and src still starts at -2.
    copyFrom(scratch, dst, src.translated(-from.left, -from.top));
    return;
  }
  copyRectangle(*this, source, dst, src);
}

void Surface::stamp(int x, int y, const Pen& pen) {
  // Widths outside 1 to 3 are pulled into that range. Width 3 covers x - 1 to x + 1, centred on
  // the point; width 2 covers x - 1 and x.
  const int w = std::clamp(pen.width, 1, 3);
  if (w == 1) {
    setPixel(x, y, pen.colour);
    return;
  }
  fillRect({x - 1, y - 1, x - 1 + w, y - 1 + w}, pen.colour);
}

void Surface::drawLine(Point a, Point b, const Pen& pen) {
  // Bresenham, stopping before the end point.
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  while (x != b.x || y != b.y) {
    stamp(x, y, pen);
    const int e2 = 2 * err;
    // Both tests use the e2 taken before either step, so one round can move in x and y together.
    // From (0, 0) to (3, 1), err starts at 3 - 1 = 2 and the points drawn are (0, 0), (1, 0) and
    // (2, 1).
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Surface::drawPolyline(std::span<const Point> points, const Pen& pen) {
  // Each segment leaves out its end and the next one draws it as its start, so joints are stamped
  // once. The very last point stays undrawn, and fewer than two points draw nothing.
  for (size_t i = 1; i < points.size(); ++i) drawLine(points[i - 1], points[i], pen);
}

template <typename Inside>
void Surface::floodFill(Point start, Colour fill, Inside inside) {
  if (!bounds().contains(start)) return;
  const uint32_t p = fill.pixel();
  // Scanline fill with an explicit stack: no recursion depth to run out of on a big sheet.
  std::vector<Point> stack{start};
  while (!stack.empty()) {
    Point s = stack.back();
    stack.pop_back();
    uint32_t* r = row(s.y);
    // A seed may have been filled from another span since it was pushed. Pixels in the fill colour
    // count as walls, which also makes the border fill come to an end, as its own test would let
    // them through.
    if (!inside(r[s.x]) || r[s.x] == p) continue;
    int left = s.x, right = s.x;
    while (left > 0 && inside(r[left - 1]) && r[left - 1] != p) --left;
    while (right + 1 < width_ && inside(r[right + 1]) && r[right + 1] != p) ++right;
    std::fill(r + left, r + right + 1, p);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height_) continue;
      const uint32_t* nr = row(ny);
      bool open = false;
      for (int x = left; x <= right; ++x) {
        const bool in = inside(nr[x]) && nr[x] != p;
        // One seed for each open run is enough, since popping it widens the run both ways. Only
        // the columns directly above and below are looked at, so the fill does not slip through
        // diagonal gaps.
        if (in && !open) stack.push_back({x, ny});
        open = in;
      }
    }
  }
}

void Surface::floodFillSurface(Point start, Colour fill) {
  if (!bounds().contains(start)) return;
  // The colour is read before filling, which overwrites the start pixel, and the test keeps its
  // own copy.
  const uint32_t target = row(start.y)[start.x];
  if (target == fill.pixel()) return;
  floodFill(start, fill, [target](uint32_t px) { return px == target; });
}

// Fills over all colours up to the border. A start on the border, or on a pixel already in the
// fill colour, changes nothing.
void Surface::floodFillBorder(Point start, Colour border, Colour fill) {
  const uint32_t edge = border.pixel();
  floodFill(start, fill, [edge](uint32_t px) { return px != edge; });
}

}  // namespace brx
