/*
 * Checks line drawing, clipping, copying, filling and resizing on small surfaces, then the random
 * sequence and the PNG encoder. The line, clip and ring tests compare the set of pixels holding
 * the drawn colour with an expected set, so one stray or absent pixel fails. Copy and resize tests
 * start from a sheet whose pixels encode their own coordinates, which shows where each result
 * pixel came from. The maze test has no literal answer and compares with a separate reference fill
 * instead.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <ostream>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "platform/png_writer.h"
#include "platform/random.h"

namespace brx {

// GoogleTest finds this printer by argument-dependent lookup, so it belongs beside Colour in brx
// and not in the unnamed namespace below. Without int{} the channels would print as characters.
void PrintTo(const Colour& c, std::ostream* os) {
  *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The drawn colour must differ from the surface's fill, black by default, or untouched pixels
// would be counted too.
PixelSet pixelsOf(const Surface& s, Colour c) {
  PixelSet out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) == c) out.insert({x, y});
  return out;
}

// Right and bottom are exclusive: {2, 5, 6, 6} gives the four pixels (2, 5) to (5, 5). Overlapping
// rectangles merge, because the set keeps one copy of a pixel.
PixelSet rects(std::initializer_list<Rect> rs) {
  PixelSet out;
  for (const Rect& r : rs)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.insert({x, y});
  return out;
}

// A colour that tells which source pixel it came from.
Colour marker(int x, int y) { return Colour::rgb(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7); }

// The marker holds one byte per coordinate, so pixels stay distinguishable only while w and h are
// at most 256.
Surface markedSheet(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, marker(x, y));
  return s;
}

TEST(SurfaceLine, EditorFrameStripWithTwoPixelPen) {
  // The editor's frame strip: rows 100 and 101 from x 0, columns 144 and 145 from y 0.
  Surface s(160, 110);
  // With width 2 a point at y 101 also paints y 100, and one at x 145 also paints x 144. The end
  // (145, 0) is left out, yet the last stamp, at y 1, still covers y 0.
  const Point frame[] = {{0, 101}, {145, 101}, {145, 0}};
  s.drawPolyline(frame, Pen{colours::red, 2});
  EXPECT_EQ(pixelsOf(s, colours::red), rects({{0, 100, 146, 102}, {144, 0, 146, 102}}));
}

TEST(SurfaceLine, PenWidthsAndEndPoints) {
  struct Case {
    const char* name;
    Point a, b;
    int width;
    PixelSet expected;
  };
  // In the upward case the points are y 8, 7 and 6. Each stamp also takes the row above, so rows 5
  // to 8 fill although the end point at y 5 is omitted.
  const Case cases[] = {
      {"1 px, end point left out", {2, 5}, {6, 5}, 1, rects({{2, 5, 6, 6}})},
      {"1 px diagonal", {1, 1}, {4, 4}, 1, {{1, 1}, {2, 2}, {3, 3}}},
      {"2 px upwards covers x-1..x, y-1..y", {5, 8}, {5, 5}, 2, rects({{4, 5, 6, 9}})},
      {"3 px one step is the 3 x 3 dot", {10, 10}, {11, 10}, 3, rects({{9, 9, 12, 12}})},
      {"zero length draws nothing", {3, 3}, {3, 3}, 3, {}},
      {"width above 3 counts as 3", {10, 10}, {11, 10}, 9, rects({{9, 9, 12, 12}})},
  };
  for (const Case& c : cases) {
    Surface s(16, 16);
    s.drawLine(c.a, c.b, Pen{colours::yellow, c.width});
    EXPECT_EQ(pixelsOf(s, colours::yellow), c.expected) << c.name;
  }
}

TEST(SurfaceLine, ClosedPolylineDrawsItsFirstPoint) {
  // The hex outline is a closed path back to its start: only the repeated last point is
  // left out, so the start is drawn and the outline has no gap.
  Surface s(10, 10);
  const Point square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  s.drawPolyline(square, Pen{colours::yellow, 1});
  // The 5 x 5 square minus its 3 x 3 middle leaves the 16 outline pixels.
  PixelSet expected = rects({{2, 2, 7, 7}});
  for (const auto& p : rects({{3, 3, 6, 6}})) expected.erase(p);
  EXPECT_EQ(pixelsOf(s, colours::yellow), expected);
}

TEST(SurfaceClip, DrawingStopsAtTheEdges) {
  Surface s(10, 10);
  // The dot spans -1..1 both ways, and only its 2 x 2 part at coordinates 0 and 1 lies on the
  // surface.
  s.drawLine({0, 0}, {1, 0}, Pen{colours::yellow, 3});
  EXPECT_EQ(pixelsOf(s, colours::yellow), rects({{0, 0, 2, 2}}));

  s = Surface(10, 10);
  s.drawLine({-5, 3}, {20, 3}, Pen{colours::yellow, 1});
  // Here x stays between -50 and -40, so even the 3-pixel pen leaves no mark.
  s.drawLine({-50, -50}, {-40, 200}, Pen{colours::yellow, 3});
  EXPECT_EQ(pixelsOf(s, colours::yellow), rects({{0, 3, 10, 4}}));

  s = Surface(10, 10);
  s.fillRect({-3, 8, 4, 30}, colours::red);
  s.setPixel(10, 0, colours::red);
  s.setPixel(-1, 5, colours::red);
  EXPECT_EQ(pixelsOf(s, colours::red), rects({{0, 8, 4, 10}}));
  EXPECT_EQ(s.pixel(-1, 5), colours::black);
  EXPECT_EQ(s.pixel(3, 10), colours::black);
}

TEST(SurfaceCopy, SameSizeCopiesAndClipsBothSides) {
  const Surface sheet = markedSheet(8, 8);
  Surface s(6, 6, colours::white);
  s.copyFrom(sheet, {0, 0, 3, 3}, {2, 3, 5, 6});
  s.copyFrom(sheet, {4, 4, 8, 8}, {6, 6, 10, 10});    // source runs off its sheet
  s.copyFrom(sheet, {-1, 4, 2, 7}, {0, 0, 3, 3});     // destination runs off the surface
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      Colour want = colours::white;
      if (x < 3 && y < 3) want = marker(x + 2, y + 3);
      if (x >= 4 && y >= 4) want = marker(x + 2, y + 2);
      // Column 0 is already one column into a destination that starts at -1, so it takes source
      // column 1: hence x + 1.
      if (x < 2 && y >= 4) want = marker(x + 1, y - 4);
      EXPECT_EQ(s.pixel(x, y), want) << x << "," << y;
    }
  }
}

TEST(SurfaceCopy, StretchDropsOrRepeatsWholeRowsAndColumns) {
  const Surface sheet = markedSheet(4, 4);
  struct Case {
    Rect dst, src;
    int sx[6], sy[6];  // source column and row of each destination column and row
  };
  // The source column is src.left + offset * srcWidth / dstWidth in whole numbers. In the
  // enlargement, offset 3 gives 1 + 3 * 3 / 6 = 2. Array entries past the destination size are not
  // read.
  const Case cases[] = {
      {{0, 0, 2, 2}, {0, 0, 4, 4}, {0, 2}, {0, 2}},                      // shrink: 1 and 3 dropped
      {{0, 0, 6, 2}, {1, 1, 4, 2}, {1, 1, 2, 2, 3, 3}, {1, 1}},          // enlarge: repeated
      {{0, 0, 2, 3}, {0, 0, 3, 3}, {0, 1}, {0, 1, 2}},                   // 3 -> 2 drops the last
  };
  for (const Case& c : cases) {
    Surface s(c.dst.width(), c.dst.height());
    s.copyFrom(sheet, c.dst, c.src);
    for (int y = 0; y < c.dst.height(); ++y)
      for (int x = 0; x < c.dst.width(); ++x)
        EXPECT_EQ(s.pixel(x, y), marker(c.sx[x], c.sy[y])) << x << "," << y;
  }
}

TEST(SurfaceCopy, OverlappingCopyWithinOneSurface) {
  Surface s = markedSheet(6, 1);
  // Copying in place from left to right would spread column 0 along the row; the expected shift
  // needs the source as it was before the copy.
  s.copyFrom(s, {1, 0, 6, 1}, {0, 0, 5, 1});
  const int same[] = {0, 0, 1, 2, 3, 4};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.pixel(x, 0), marker(same[x], 0)) << x;

  s = markedSheet(6, 1);
  // In place, writing x 1 would replace source column 1 before x 2 reads it.
  s.copyFrom(s, {0, 0, 6, 1}, {0, 0, 3, 1});
  const int stretched[] = {0, 0, 1, 1, 2, 2};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.pixel(x, 0), marker(stretched[x], 0)) << x;
}

TEST(SurfaceFill, SurfaceAndBorderFillsStopAtTheBoundary) {
  // A red ring with a green speck inside.
  auto ring = [] {
    Surface s(10, 10, colours::white);
    const Point outline[] = {{2, 2}, {7, 2}, {7, 7}, {2, 7}, {2, 2}};
    s.drawPolyline(outline, Pen{colours::red, 1});
    s.setPixel(4, 4, Colour::rgb(0, 255, 0));
    return s;
  };
  const Colour blue = Colour::rgb(0, 0, 255);
  PixelSet inside = rects({{3, 3, 7, 7}});

  Surface s = ring();
  s.floodFillSurface({5, 5}, blue);
  // The green speck stops a surface fill, which spreads only over the start colour, but not a
  // border fill, which stops only at red.
  PixelSet insideButSpeck = inside;
  insideButSpeck.erase({4, 4});
  EXPECT_EQ(pixelsOf(s, blue), insideButSpeck);

  s = ring();
  s.floodFillBorder({5, 5}, colours::red, blue);
  EXPECT_EQ(pixelsOf(s, blue), inside);

  s = ring();
  s.floodFillSurface({0, 0}, blue);
  // The ring is 6 x 6 minus 4 x 4, or 20 pixels, and encloses 16, which leaves 64 outside.
  EXPECT_EQ(pixelsOf(s, blue).size(), 100u - 20u - 16u);
  EXPECT_EQ(s.pixel(5, 5), colours::white);

  // A diagonal does not let a 4-connected fill through.
  s = Surface(5, 5, colours::white);
  for (int i = 0; i < 5; ++i) s.setPixel(i, i, colours::red);
  s.floodFillSurface({4, 0}, blue);
  PixelSet above;
  for (int y = 0; y < 5; ++y)
    for (int x = y + 1; x < 5; ++x) above.insert({x, y});
  EXPECT_EQ(pixelsOf(s, blue), above);

  s.floodFillSurface({-1, 2}, blue);  // outside: nothing
  s.floodFillSurface({4, 0}, blue);   // already that colour: nothing
  EXPECT_EQ(pixelsOf(s, blue), above);
}

TEST(SurfaceFill, MatchesAPlainFillOnARandomMaze) {
  const int w = 61, h = 47;
  Surface s(w, h, colours::white);
  Random random(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (random.next() % 100 < 38) s.setPixel(x, y, colours::black);
  // The start must be white whatever the generator drew there, since both fills spread through
  // white.
  s.setPixel(30, 20, colours::white);

  // The reference: a breadth-first fill, one pixel at a time.
  std::vector<bool> want(w * h, false);
  // The reference runs before the fill under test because it reads the white pixels that fill
  // recolours. A pixel is marked when queued, not when taken out, so it enters the queue once.
  std::queue<Point> todo;
  todo.push({30, 20});
  want[20 * w + 30] = true;
  while (!todo.empty()) {
    const Point p = todo.front();
    todo.pop();
    for (const Point n : {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
      if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h || want[n.y * w + n.x]) continue;
      if (s.pixel(n.x, n.y) != colours::white) continue;
      want[n.y * w + n.x] = true;
      todo.push(n);
    }
  }
  size_t count = 0;
  for (bool b : want) count += b;
  // A start walled in by black would let a broken fill pass unnoticed.
  ASSERT_GT(count, 20u) << "the seed should give a maze worth filling";

  s.floodFillSurface({30, 20}, colours::red);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(s.pixel(x, y) == colours::red, want[y * w + x]) << x << "," << y;
}

TEST(Surface, ResizeKeepsWhatFitsAndFillsTheRest) {
  Surface s = markedSheet(3, 3);
  // The wider rows move pixels in the buffer: (2, 1) goes from index 1 * 3 + 2 = 5 to 1 * 4 + 2 =
  // 6, so a plain vector resize would fail here.
  s.resize(4, 2, colours::white);
  EXPECT_EQ(s.size(), (Size{4, 2}));
  EXPECT_EQ(s.pixel(2, 1), marker(2, 1));
  EXPECT_EQ(s.pixel(3, 0), colours::white);
  s.resize(-3, 5);
  EXPECT_TRUE(s.empty());
}

TEST(Random, ClassicSequenceFromSeedOne) {
  // A fresh generator must behave as if seeded with 1, and seeding again restarts the sequence.
  Random r;
  const int want[] = {41, 18467, 6334, 26500, 19169};
  for (int v : want) EXPECT_EQ(r.next(), v);
  r.seed(1);
  EXPECT_EQ(r.next(), 41);
}

TEST(Png, EncodesTheSurfaceAsRgbRows) {
  Surface s(2, 2);
  s.setPixel(0, 0, Colour::rgb(1, 2, 3));
  s.setPixel(1, 1, colours::white);
  const std::vector<uint8_t> png = encodePng(s);
  // The signature takes 8 bytes and the IHDR chunk 25, so IDAT starts at 33; 12 is the size of a
  // chunk without data, such as IEND.
  ASSERT_GT(png.size(), 33u + 12u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(png[19], 2);  // width
  EXPECT_EQ(png[23], 2);  // height

  const size_t idat = 33;
  const uint32_t len = (uint32_t{png[idat]} << 24) | (png[idat + 1] << 16) | (png[idat + 2] << 8) | png[idat + 3];
  ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  // Each row is a filter byte, 0 here, and two RGB triples: 7 bytes.
  std::vector<uint8_t> raw(2 * 7);
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, png.data() + idat + 8, len), Z_OK);
  EXPECT_EQ(raw, (std::vector<uint8_t>{0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255}));

  EXPECT_TRUE(encodePng(Surface()).empty());
}

}  // namespace
}  // namespace brx
