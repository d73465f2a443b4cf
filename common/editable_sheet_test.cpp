#include "common/editable_sheet.h"

#include <gtest/gtest.h>

#include "common/dib.h"
#include "platform/random.h"

namespace brx {
namespace {

// A few colours off the cube, so that snapping shows.
std::vector<Colour> smallPalette() {
  return {colours::black, Colour{250, 0, 0}, Colour{0, 200, 0}, Colour{10, 10, 240}, colours::white, Colour{128, 128, 128}};
}

TEST(EditableSheetTest, SetSnapsToTheNearestEntryAndGetReadsIt) {
  EditableSheet sheet(8, 6, smallPalette(), 4);
  struct Case {
    Colour painted;
    uint8_t index;
  } cases[] = {
      {Colour{250, 0, 0}, 1},     {Colour{255, 40, 30}, 1},  {Colour{0, 160, 40}, 2},   {Colour{0, 0, 255}, 3},
      {Colour{200, 200, 200}, 4}, {Colour{100, 120, 140}, 5}, {Colour{20, 20, 20}, 0},
      // Equally near black and grey (64 each way): the lower index wins.
      {Colour{64, 64, 64}, 0},
  };
  for (const Case& c : cases) {
    sheet.setPixel(3, 2, c.painted);
    EXPECT_EQ(sheet.index(3, 2), c.index) << int(c.painted.r) << "," << int(c.painted.g) << "," << int(c.painted.b);
    EXPECT_EQ(sheet.pixel(3, 2), smallPalette()[c.index]);
  }
  // Outside the sheet: writes are dropped, reads give index 0.
  sheet.setPixel(8, 0, colours::black);
  sheet.setIndex(-1, 0, 1);
  EXPECT_EQ(sheet.index(8, 0), 0);
  EXPECT_EQ(sheet.pixel(0, -1), colours::black);
  // An index past the palette shows black, as in the player.
  sheet.setIndex(0, 0, 200);
  EXPECT_EQ(sheet.index(0, 0), 200);
  EXPECT_EQ(sheet.pixel(0, 0), colours::black);
}

TEST(EditableSheetTest, NearestEntryAgreesWithAFullSearch) {
  Random random(7);
  std::vector<Colour> palette;
  for (int i = 0; i < 256; ++i)
    palette.push_back(Colour{static_cast<uint8_t>(random.next() & 255), static_cast<uint8_t>(random.next() & 255),
                             static_cast<uint8_t>(random.next() & 255)});
  const PaletteMatcher matcher(palette);
  for (int n = 0; n < 5000; ++n) {
    const Colour c{static_cast<uint8_t>(random.next() & 255), static_cast<uint8_t>(random.next() & 255),
                   static_cast<uint8_t>(random.next() & 255)};
    int best = 1 << 30;
    size_t bestIndex = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
      const int d = (palette[i].r - c.r) * (palette[i].r - c.r) + (palette[i].g - c.g) * (palette[i].g - c.g) +
                    (palette[i].b - c.b) * (palette[i].b - c.b);
      if (d < best) {
        best = d;
        bestIndex = i;
      }
    }
    ASSERT_EQ(matcher.nearest(c), bestIndex) << n;
  }
  EXPECT_EQ(PaletteMatcher().nearest(colours::white), 0);
}

TEST(EditableSheetTest, BoxedFillOnTheLargestSheet) {
  // 250 x 250 hexes with a full image band: the largest sheet a module has.
  const int w = 6048, h = 4675;
  EditableSheet sheet(w, h, webPalette216(), 172);
  // A wall of another index splits the sheet; the fill must stay left of it and inside its box.
  sheet.fillRect({3000, 0, 3001, h}, 0);
  const Rect box{10, 20, 5000, 4600};
  const int changed = sheet.floodFill({100, 100}, 215, box);
  EXPECT_EQ(changed, (3000 - 10) * (4600 - 20));
  EXPECT_EQ(sheet.index(10, 20), 215);
  EXPECT_EQ(sheet.index(2999, 4599), 215);
  EXPECT_EQ(sheet.index(9, 20), 172);
  EXPECT_EQ(sheet.index(10, 4600), 172);
  EXPECT_EQ(sheet.index(3001, 100), 172);
  // A serpentine maze: each run is one pixel wide and joined at alternate ends, the worst
  // case for a recursive fill.
  EditableSheet maze(401, 401, webPalette216(), 0);
  for (int x = 1; x < 401; x += 2) maze.fillRect({x, x % 4 == 1 ? 0 : 1, x + 1, x % 4 == 1 ? 400 : 401}, 5);
  EXPECT_EQ(maze.floodFill({0, 0}, 9, maze.bounds()), 401 * 401 - 200 * 400);
  EXPECT_EQ(maze.index(400, 400), 9);
  // Filling with the index already there, or from outside the box, changes nothing.
  EXPECT_EQ(maze.floodFill({0, 0}, 9, maze.bounds()), 0);
  EXPECT_EQ(maze.floodFill({0, 0}, 1, {1, 1, 5, 5}), 0);
}

TEST(EditableSheetTest, RectangleCopiesClipAndOverlap) {
  EditableSheet sheet(10, 8, webPalette216(), 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) sheet.setIndex(x, y, static_cast<uint8_t>(10 * y + x));
  // Out past the corner: the missing part is index 0.
  const EditableSheet block = sheet.copyRect({7, 5, 12, 9});
  ASSERT_EQ(block.width(), 5);
  ASSERT_EQ(block.height(), 4);
  EXPECT_EQ(block.index(0, 0), 57);
  EXPECT_EQ(block.index(2, 2), 79);
  EXPECT_EQ(block.index(3, 0), 0);
  EXPECT_EQ(block.palette(), sheet.palette());
  // Onto an overlapping place of the same sheet, as Hex Copy onto a neighbour: the source
  // is read as it was.
  sheet.copyFrom(sheet, Rect::fromSize(1, 1, 4, 3), Rect::fromSize(0, 0, 4, 3));
  EXPECT_EQ(sheet.index(1, 1), 0);
  EXPECT_EQ(sheet.index(4, 3), 23);
  EXPECT_EQ(sheet.index(2, 2), 11);
  // Pasted partly outside: the rest is clipped.
  sheet.paste(block, {-2, -2});
  EXPECT_EQ(sheet.index(0, 0), 79);
  EXPECT_EQ(sheet.index(1, 0), 0);
  // Stretched as the overview is: 4 x 2 onto 2 x 1 keeps every second pixel.
  EditableSheet small(2, 1, webPalette216(), 0);
  small.copyFrom(sheet, small.bounds(), Rect::fromSize(6, 4, 4, 2));
  EXPECT_EQ(small.index(0, 0), 46);
  EXPECT_EQ(small.index(1, 0), 48);
}

TEST(EditableSheetTest, RoundTripThroughTheSavedBitmap) {
  EditableSheet sheet(37, 29, webPalette216(), 172);
  Random random(3);
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 37; ++x)
      if (random.next() % 3 == 0) sheet.setIndex(x, y, static_cast<uint8_t>(random.next() % 216));
  CDib dib;
  ASSERT_TRUE(dib.loadFromBytes(encodeBmp8(sheet.image())).ok);
  EXPECT_TRUE(dib.indexed());
  const EditableSheet back = EditableSheet::fromDib(dib, {});
  EXPECT_EQ(back.image().pixels, sheet.image().pixels);
  EXPECT_EQ(back.palette(), sheet.palette());
  EXPECT_EQ(dib.index(5, 7), sheet.index(5, 7));

  // Drawn onto a surface, it shows what the player shows, stretched or not.
  Surface fromSheet(60, 40), fromDib(60, 40);
  for (Rect src : {Rect{0, 0, 37, 29}, Rect{3, 4, 20, 10}}) {
    sheet.draw(fromSheet, {2, 3, 59, 38}, src);
    dib.draw(fromDib, {2, 3, 59, 38}, src);
    EXPECT_EQ(fromSheet.pixels(), fromDib.pixels());
  }
}

TEST(EditableSheetTest, PictureWithoutPaletteIsSnappedToTheGivenOne) {
  Surface colour(5, 3, Colour{250, 10, 10});
  colour.setPixel(4, 2, Colour{1, 1, 1});
  CDib dib;
  // A 24-bit file: the test writes its bytes by hand, bottom row first, rows of 16 bytes.
  std::vector<uint8_t> bmp(54 + 16 * 3, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 5);
  put32(22, 3);
  bmp[26] = 1;
  bmp[28] = 24;
  for (int r = 0; r < 3; ++r)
    for (int x = 0; x < 5; ++x) {
      const Colour c = colour.pixel(x, 2 - r);
      uint8_t* p = bmp.data() + 54 + 16 * r + 3 * x;
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  ASSERT_TRUE(dib.loadFromBytes(bmp).ok);
  ASSERT_FALSE(dib.indexed());
  const EditableSheet sheet = EditableSheet::fromDib(dib, webPalette216());
  EXPECT_EQ(sheet.palette().size(), 216u);
  EXPECT_EQ(sheet.pixel(0, 0), colours::red);
  EXPECT_EQ(sheet.pixel(4, 2), colours::black);
  EXPECT_TRUE(EditableSheet::fromDib(CDib(), webPalette216()).empty());
}

}  // namespace
}  // namespace brx
