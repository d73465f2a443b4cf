/*
 * Integer points, sizes and rectangles as plain values, compared member by member, with the
 * arithmetic to measure, hit-test, clip and move a rectangle.
 */
#pragma once

#include <algorithm>

namespace brx {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom edges are excluded, as in the device-context calls the programs were
// written for.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // fromSize(10, 5, 3, 2) has right 13 and bottom 7; its last column is 12.
  static constexpr Rect fromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  constexpr bool contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  // Rectangles that lie apart give a negative extent, not zeros: columns 0 to 2 and 5 to 9 give
  // left 5, right 2, so test empty() first.
  constexpr Rect intersected(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  constexpr Rect translated(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace brx
