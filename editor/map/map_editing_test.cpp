#include <gtest/gtest.h>

#include <string>

#include "common/byte_codec.h"
#include "editor/core/new_module.h"
#include "editor/map/hex_names.h"
#include "common/sheet_layout.h"
#include "editor/map/terrain_painting.h"

namespace brx {
namespace {

constexpr Colour SHEET_GREY{204, 204, 204};
constexpr Colour NEW_HEX_COLOUR{255, 255, 204};

// First box column of mask row j (1..25).
int maskStart(int j) {
  int i = 0;
  while (i < HEX_BOX_SIZE && !inHexMask(i, j)) ++i;
  return i;
}
constexpr int HEX_MASK_PIXELS = 481;
constexpr int HEX_BORDER_PIXELS = 96;

struct Map {
  ModuleContent content = newModuleContent({20, 20, 33, 126});
  EditableSheet sheet = newModuleSheet(content);
  Point box(int c, int r) const { return hexBoxCorner(content.mapTop, c, r); }
};

TEST(TerrainPainting, FillStaysInTheBox) {
  Map m;
  const Point box = m.box(5, 5);
  const uint8_t grey = m.sheet.nearestIndex(SHEET_GREY);
  const uint8_t blue = m.sheet.nearestIndex({0, 0, 255});
  // The corner (0, 0) lies outside the hexagon, in the pale inside of the hex above, which
  // runs on past the box.
  const uint8_t pale = m.sheet.nearestIndex(NEW_HEX_COLOUR);
  ASSERT_EQ(m.sheet.index(box.x, box.y), pale);
  fillInBox(m.sheet, box, 0, 0, blue);
  EXPECT_EQ(m.sheet.index(box.x, box.y), blue);
  EXPECT_EQ(m.sheet.index(box.x - 1, box.y), pale);
  EXPECT_EQ(m.sheet.index(box.x, box.y - 1), pale);
  (void)grey;
  EXPECT_EQ(m.sheet.index(box.x + 13, box.y + 13), m.sheet.nearestIndex(NEW_HEX_COLOUR));
  // The pale inside is enclosed by the ring.
  fillInBox(m.sheet, box, 13, 13, blue);
  int blueInMask = 0;
  for (int j = 0; j < 27; ++j)
    for (int i = 0; i < 27; ++i)
      if (inHexMask(i, j) && !onHexBorder(i, j)) blueInMask += m.sheet.index(box.x + i, box.y + j) == blue;
  EXPECT_EQ(blueInMask, HEX_MASK_PIXELS - HEX_BORDER_PIXELS);
  // With the colour already there nothing changes.
  const std::vector<uint8_t> before = m.sheet.copyRect(hexBoxRect(box)).image().pixels;
  fillInBox(m.sheet, box, 13, 13, blue);
  EXPECT_EQ(m.sheet.copyRect(hexBoxRect(box)).image().pixels, before);
}

TEST(TerrainPainting, BorderAndSwapTouchOnlyTheMask) {
  Map m;
  const Point box = m.box(3, 4);
  const uint8_t red = m.sheet.nearestIndex(colours::red);
  const uint8_t pale = m.sheet.nearestIndex(NEW_HEX_COLOUR);
  const uint8_t black = m.sheet.nearestIndex(colours::black);
  paintHexBorder(m.sheet, box, red);
  EXPECT_EQ(m.sheet.index(box.x + 12, box.y + 1), red);
  EXPECT_EQ(m.sheet.index(box.x + 13, box.y + 13), pale);
  swapInMask(m.sheet, box, red, pale);
  EXPECT_EQ(m.sheet.index(box.x + 12, box.y + 1), pale);
  EXPECT_EQ(m.sheet.index(box.x + 13, box.y + 13), red);
  // A corner outside the mask is grey or a neighbour's ring, never swapped.
  const uint8_t corner = m.sheet.index(box.x, box.y);
  swapInMask(m.sheet, box, corner, black);
  EXPECT_EQ(m.sheet.index(box.x, box.y), corner);
}

TEST(TerrainPainting, HexCopyOntoANeighbourStampsTheSourceAsItWas) {
  Map m;
  const Point source = m.box(5, 5);
  // A source with a distinct pixel on every mask row, edges included.
  const uint8_t green = m.sheet.nearestIndex({0, 255, 0});
  for (int j = 1; j <= 25; ++j) paintBoxPixel(m.sheet, source, 26 - maskStart(j), j, green);
  const std::vector<uint8_t> tile = m.sheet.copyRect(hexBoxRect(source)).image().pixels;
  // The neighbour to the right shares the source's right edge pixels.
  const Point target = m.box(6, 5);
  hexCopy(m.sheet, source, target);
  for (int j = 1; j <= 25; ++j)
    for (int i = maskStart(j); i <= 26 - maskStart(j); ++i)
      ASSERT_EQ(m.sheet.index(target.x + i, target.y + j), tile[static_cast<size_t>(j) * 27 + i]) << i << "," << j;
  // And onto itself nothing changes.
  const std::vector<uint8_t> now = m.sheet.copyRect(hexBoxRect(target)).image().pixels;
  hexCopy(m.sheet, target, target);
  EXPECT_EQ(m.sheet.copyRect(hexBoxRect(target)).image().pixels, now);
}

TEST(Overview, ShrinksTheMapIntoTheCorner) {
  Map m;
  const uint8_t blue = m.sheet.nearestIndex({0, 0, 255});
  for (int r = 1; r <= 20; ++r)
    for (int c = 1; c <= 20; ++c) fillInBox(m.sheet, m.box(c, r), 13, 13, blue);
  makeOverview(m.sheet, layoutOf(m.content));
  // Scratch 147 x 120 onto 99 x 99: the middle is blue, the strips are untouched.
  EXPECT_EQ(m.sheet.pixel(50, 50), Colour(0, 0, 255));
  EXPECT_EQ(m.sheet.pixel(0, 100), colours::red);
  EXPECT_EQ(m.sheet.pixel(120, 50), SHEET_GREY);  // beyond the overview's 99 pixels
}

TEST(HexNames, ReportAndClear) {
  ModuleContent m = newModuleContent({20, 20, 33, 126});
  setAlternateName(m, 1, 1, "alt");
  const std::string report = hexNameReport(m);
  EXPECT_EQ(report.substr(0, 17 + 2 + 2 + 1 + 3 + 17), "0101" + std::string(13, ' ') + "  \r\n alt" + "0201" +
                                                            std::string(13, ' '));
  EXPECT_EQ(report.size(), 400u * (17 + 5) + 3);
  clearHexNames(m, "Off Map", "");
  EXPECT_EQ(trimmedName(m.hex(20, 20).hexName), "Off Map");
  EXPECT_EQ(trimmedName(m.hex(1, 1).altHexName), "");
  EXPECT_EQ(hexNameReport(m).substr(0, 13), "Off Map  \r\n O");
}

}  // namespace
}  // namespace brx
