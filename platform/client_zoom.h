#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// A main window may show the part of its client right of and below `origin` enlarged by a
// whole factor, each surface pixel as a factor x factor square, so nothing blurs. The
// window's Surface stays the picture at 1 x: the programs draw, read colours and hit-test
// in surface pixels, and only what the backend shows and the mouse positions it reports go
// through this mapping. The rest of the client is shown as it is.
struct ClientZoom {
  static constexpr int MAX_FACTOR = 3;

  Point origin;
  int factor = 1;

  bool zoomed() const { return factor > 1; }
  // The surface pixel under a shown client pixel.
  Point toSurface(Point shown) const;
  // The shown client pixels that show a surface area (clipped to nothing else).
  Rect toShown(const Rect& surfaceArea) const;
  // The surface a client of this size shows: the zoomed part of a larger surface is left
  // unseen, so a view that fits itself to this size draws only what is shown.
  Size surfaceExtent(Size client) const;

  friend bool operator==(const ClientZoom&, const ClientZoom&) = default;
};

// Writes the shown picture of `area` (shown client pixels) from `surface` into `shown`,
// which has the client's size. Rows of the zoomed part are widened once and copied for
// their other factor - 1 rows, so the cost stays close to one copy of the shown pixels.
void renderShown(const Surface& surface, const ClientZoom& zoom, Surface& shown, const Rect& area);

// The whole client as shown: the surface itself at 1 x.
Surface shownClient(const Surface& surface, const ClientZoom& zoom);

}  // namespace brx
