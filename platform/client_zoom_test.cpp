#include "platform/client_zoom.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

// A surface whose every pixel tells its own position.
Surface numbered(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.row(y)[x] = 0xFF000000u | static_cast<uint32_t>(y << 12 | x);
  return s;
}

TEST(ClientZoom, ShownPixelsMapToTheSurfaceAndBack) {
  const ClientZoom z{{10, 4}, 3};
  const struct {
    Point shown;
    Point surface;
  } cases[] = {
      {{0, 0}, {0, 0}},    {{9, 30}, {9, 30}},   {{30, 3}, {30, 3}},  // left of or above the origin: as is
      {{10, 4}, {10, 4}},  {{12, 6}, {10, 4}},  {{13, 7}, {11, 5}},  // each surface pixel is 3 x 3
      {{40, 100}, {20, 36}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(z.toSurface(c.shown), c.surface) << c.shown.x << "," << c.shown.y;
    // Whatever surface pixel a shown pixel shows, that pixel's shown area holds it.
    EXPECT_TRUE(z.toShown(Rect::fromSize(c.surface.x, c.surface.y, 1, 1)).contains(c.shown));
  }
  EXPECT_EQ(z.toShown({12, 5, 14, 6}), (Rect{16, 7, 22, 10}));
  EXPECT_EQ(z.toShown({2, 2, 14, 6}), (Rect{2, 2, 22, 10}));
  // A client of 100 x 50 shows 10 + 30 columns (the last one in part) and 4 + 16 rows.
  EXPECT_EQ(z.surfaceExtent({100, 50}), (Size{40, 20}));
  EXPECT_EQ(z.surfaceExtent({8, 3}), (Size{8, 3}));
  EXPECT_EQ((ClientZoom{{10, 4}, 1}).surfaceExtent({100, 50}), (Size{100, 50}));
}

TEST(ClientZoom, TheShownPictureIsTheSurfaceWithTheZoomedPartScaledPixelForPixel) {
  const Surface surface = numbered(60, 40);
  for (const int f : {1, 2, 3}) {
    SCOPED_TRACE(f);
    const ClientZoom z{{7, 5}, f};
    const Surface shown = shownClient(surface, z);
    ASSERT_EQ(shown.size(), surface.size());
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const Point s = z.toSurface({x, y});
        ASSERT_EQ(shown.pixel(x, y), surface.pixel(s.x, s.y)) << x << "," << y;
      }
    // A part rendered alone is the same as that part of the whole, wherever it starts.
    Surface part(60, 40, colours::white);
    const Rect area{5, 3, 33, 20};
    renderShown(surface, z, part, area);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
        ASSERT_EQ(part.pixel(x, y), area.contains({x, y}) ? shown.pixel(x, y) : colours::white) << x << "," << y;
  }
}

TEST(ClientZoom, ASurfaceSmallerThanTheClientShowsBlackBeyondIt) {
  const Surface surface = numbered(20, 10);
  Surface shown(40, 30, colours::white);
  renderShown(surface, ClientZoom{{4, 4}, 2}, shown, shown.bounds());
  EXPECT_EQ(shown.pixel(29, 29), colours::black);
  EXPECT_EQ(shown.pixel(2, 25), colours::black);
  // Shown column 35 is surface column 19, the last one.
  EXPECT_EQ(shown.pixel(35, 4), surface.pixel(19, 4));
  EXPECT_EQ(shown.pixel(36, 4), colours::black);
  EXPECT_EQ(shown.pixel(37, 5), colours::black);
}

}  // namespace
}  // namespace brx
