#include "platform/client_zoom.h"

#include <algorithm>
#include <cstring>

namespace brx {

namespace {

// Integer division in C++ cuts towards zero, so negative numbers need their own branch:
// floorDiv(-7, 3) is -((7 + 2) / 3) = -3. The divisor must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// Each of `count` pixels written `F` times; a constant factor lets the compiler write
// whole vectors.
template <int F>
void widenBy(const uint32_t* in, uint32_t* out, int count) {
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < F; ++k) out[F * i + k] = in[i];
}

void widen(const uint32_t* in, uint32_t* out, int count, int factor) {
  switch (factor) {
    case 2:
      return widenBy<2>(in, out, count);
    case 3:
      return widenBy<3>(in, out, count);
    default:
      for (int i = 0; i < count; ++i) std::fill(out + factor * i, out + factor * (i + 1), in[i]);
  }
}

}  // namespace

Point ClientZoom::toSurface(Point shown) const {
  // One coordinate before the origin is enough: the strip above runs the full width and the strip
  // on the left the full height.
  if (factor <= 1 || shown.x < origin.x || shown.y < origin.y) return shown;
  return {origin.x + (shown.x - origin.x) / factor, origin.y + (shown.y - origin.y) / factor};
}

Rect ClientZoom::toShown(const Rect& a) const {
  if (factor <= 1 || a.empty()) return a;
  // The strips left of and above the origin are shown as they are, the rest grows; one
  // rectangle around both asks the backend at worst to show a little more.
  Rect shown;
  auto add = [&](const Rect& r) {
    if (r.empty()) return;
    shown = shown.empty() ? r
                          : Rect{std::min(shown.left, r.left), std::min(shown.top, r.top), std::max(shown.right, r.right),
                                 std::max(shown.bottom, r.bottom)};
  };
  add(a.intersected({a.left, a.top, origin.x, a.bottom}));
  add(a.intersected({a.left, a.top, a.right, origin.y}));
  // With origin (10, 4) and factor 3, the area {2, 2, 14, 6} leaves {10, 4, 14, 6} here, which
  // grows to {10, 4, 22, 10}; joined with the strips it gives {2, 2, 22, 10}.
  const Rect z = a.intersected({origin.x, origin.y, a.right, a.bottom});
  if (!z.empty())
    add({origin.x + (z.left - origin.x) * factor, origin.y + (z.top - origin.y) * factor,
         origin.x + (z.right - origin.x) * factor, origin.y + (z.bottom - origin.y) * factor});
  return shown;
}

Size ClientZoom::surfaceExtent(Size client) const {
  if (factor <= 1) return client;
  // Rounds up so that a surface pixel shown only in part is still drawn: 100 wide with origin 10
  // and factor 3 gives 10 + 30 = 40.
  auto extent = [&](int length, int o) { return length <= o ? length : o + ceilDiv(length - o, factor); };
  return {extent(client.width, origin.x), extent(client.height, origin.y)};
}

void renderShown(const Surface& surface, const ClientZoom& zoom, Surface& shown, const Rect& wanted) {
  const Rect area = wanted.intersected(shown.bounds());
  if (area.empty()) return;
  const int f = std::max(zoom.factor, 1);
  const Rect plainSource = surface.bounds();
  auto copyPlain = [&](int y, int left, int right) {
    // The unzoomed strips: straight copies of what the surface has there.
    const int l = std::max(left, plainSource.left), r = std::min(right, plainSource.right);
    uint32_t* out = shown.row(y);
    if (y >= plainSource.bottom || l >= r) {
      std::fill(out + left, out + right, 0xFF000000u);
      return;
    }
    std::fill(out + left, out + l, 0xFF000000u);
    std::memcpy(out + l, surface.row(y) + l, static_cast<size_t>(r - l) * sizeof(uint32_t));
    std::fill(out + r, out + right, 0xFF000000u);
  };
  const int ox = f > 1 ? std::clamp(zoom.origin.x, area.left, area.right) : area.right;
  int y = area.top;
  while (y < area.bottom) {
    const bool zoomedRow = f > 1 && y >= zoom.origin.y;
    if (!zoomedRow) {
      copyPlain(y, area.left, area.right);
      ++y;
      continue;
    }
    // One surface row makes up to f shown rows: the first is built, the rest are copies.
    const int sy = zoom.origin.y + (y - zoom.origin.y) / f;
    const int rowsLeft = f - (y - zoom.origin.y) % f;
    const int last = std::min(y + rowsLeft, area.bottom);
    for (int r = y; r < last; ++r) copyPlain(r, area.left, ox);
    if (ox < area.right) {
      uint32_t* out = shown.row(y);
      const uint32_t* in = sy < surface.height() ? surface.row(sy) : nullptr;
      int x = ox;
      int sx = zoom.origin.x + (x - zoom.origin.x) / f;
      // A square cut by the area's left edge first, then whole squares, then the last one.
      const int lead = std::min((f - (x - zoom.origin.x) % f) % f, area.right - x);
      auto source = [&](int at) { return in && at < surface.width() ? in[at] : 0xFF000000u; };
      if (lead > 0) {
        std::fill(out + x, out + x + lead, source(sx++));
        x += lead;
      }
      const int whole = (area.right - x) / f;
      const int inSurface = in ? std::clamp(surface.width() - sx, 0, whole) : 0;
      if (inSurface > 0) widen(in + sx, out + x, inSurface, f);
      x += inSurface * f;
      sx += inSurface;
      while (x < area.right) {
        const int end = std::min(x + f, area.right);
        std::fill(out + x, out + end, source(sx++));
        x = end;
      }
      const size_t bytes = static_cast<size_t>(area.right - ox) * sizeof(uint32_t);
      for (int r = y + 1; r < last; ++r) std::memcpy(shown.row(r) + ox, out + ox, bytes);
    }
    y = last;
  }
}

Surface shownClient(const Surface& surface, const ClientZoom& zoom) {
  if (!zoom.zoomed()) return surface;
  Surface shown(surface.width(), surface.height());
  renderShown(surface, zoom, shown, shown.bounds());
  return shown;
}

}  // namespace brx
