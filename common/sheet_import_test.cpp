/*
 * Checks how picture files become indexed sheets: first decoding PNG and BMP bytes to colours,
 * then mapping those colours onto a fixed palette, then onto a palette fitted to the picture. The
 * first two tests read small files from disk through the picture helper, while the last paints its
 * own surface, so it needs no test data.
 */
#include "common/sheet_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/file_io.h"
#include "platform/random.h"

namespace brx {
namespace {

// Pictures made with ImageMagick: 4 x 2 pixels, the top row red, (0, 51, 102), (250, 5, 3)
// and grey 120; the bottom row black, (10, 200, 90) and two white (the last one fully
// transparent in the RGBA file).
std::vector<uint8_t> picture(const char* name) {
  const char* root = std::getenv("BRX_TEST_DATA");
  // Without BRX_TEST_DATA the path is relative to the working directory. EXPECT is used because
  // ASSERT needs a function returning void; a file that cannot be read is reported here and handed
  // on as an empty vector.
  const auto bytes = readFile(std::string(root ? root : "testdata") + "/pictures/" + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return toVector(bytes.value_or(FileBytes{}));
}

TEST(SheetImportTest, PaintProgramPicturesReadAsTheirColours) {
  // Row by row, so entry i is pixel (i % 4, i / 4): entry 5 is (1, 1). The last entry is white for
  // the RGBA file too, so a fully transparent pixel must read as white.
  const Colour expected[8] = {colours::red, {0, 51, 102}, {250, 5, 3}, {120, 120, 120},
                              colours::black, {10, 200, 90}, colours::white, colours::white};
  for (const char* name : {"rgb8.png", "rgb16.png", "rgba16.png", "palette.png", "rgb24.bmp"}) {
    const PictureReadResult read = readPicture(picture(name));
    ASSERT_TRUE(read.ok) << name << ": " << read.error;
    ASSERT_EQ(read.picture.size(), (Size{4, 2})) << name;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(read.picture.pixel(i % 4, i / 4), expected[i]) << name << " pixel " << i;
  }
  // The grey levels are left open; only equal channels are required, on a pixel that is strongly
  // green in the colour files.
  const PictureReadResult grey = readPicture(picture("gray.png"));
  ASSERT_TRUE(grey.ok) << grey.error;
  const Colour g = grey.picture.pixel(1, 1);
  EXPECT_TRUE(g.r == g.g && g.g == g.b);
  // Half a file must fail as a whole, not give a partly filled picture.
  std::vector<uint8_t> cut = picture("rgb8.png");
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(readPicture(cut).ok);
  EXPECT_FALSE(readPicture(std::vector<uint8_t>{'x', 'y'}).ok);
}

TEST(SheetImportTest, ExactColoursKeepTheirEntriesAndTheOthersMoveToTheNearest) {
  const PictureReadResult read = readPicture(picture("rgb8.png"));
  ASSERT_TRUE(read.ok);
  const std::vector<Colour> cube = webPalette216();
  const SheetImportResult r = importToPalette(read.picture, cube);
  auto entry = [&](Colour c) { return static_cast<uint8_t>(std::find(cube.begin(), cube.end(), c) - cube.begin()); };
  // (250, 5, 3) goes to red and shares its entry. Grey 120 lies 18 from 102 but 33 from 153, so it
  // goes to 102.
  const std::vector<uint8_t> indices = {entry(colours::red),   entry({0, 51, 102}), entry(colours::red),   entry({102, 102, 102}),
                                        entry(colours::black), entry({0, 204, 102}), entry(colours::white), entry(colours::white)};
  EXPECT_EQ(r.sheet.pixels, indices);
  EXPECT_EQ(r.sheet.palette, cube);
  // Eight pixels hold seven colours because white occurs twice.
  EXPECT_EQ(r.colours, 7u);
  EXPECT_EQ(r.exactColours, 4u);
  EXPECT_EQ(r.movedPixels, 3u);
  ASSERT_EQ(r.largestMoves.size(), 3u);
  EXPECT_EQ(r.largestMoves[0].from, (Colour{120, 120, 120}));  // 31.2, the farthest
  EXPECT_NEAR(r.largestMove, std::sqrt(3.0 * 18 * 18), 1e-9);
  const std::string text = describeImport(r);
  EXPECT_NE(text.find("7 colours: 4 in the palette as they are, 3 moved"), std::string::npos) << text;
  EXPECT_NE(text.find("#787878 -> #666666"), std::string::npos) << text;
}

TEST(SheetImportTest, NewPaletteKeepsTheSheetColoursAndFitsThePicture) {
  // A picture of 300 colours: more than a palette holds, and none of the kept ones.
  Surface art(30, 20, Colour{10, 20, 30});
  Random random(5);
  // Only columns 0 to 14 are painted; columns 15 to 29 keep the flat fill. The fixed seed gives
  // the same picture on each run.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 15; ++x)
      art.setPixel(x, y, Colour{static_cast<uint8_t>(random.next() & 255), static_cast<uint8_t>(y * 12), 77});
  std::string error;
  const SheetImportResult r = importWithNewPalette(art, keptSheetColours(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_LE(r.sheet.palette.size(), 256u);
  const std::vector<Colour> kept = keptSheetColours();
  // Kept colours must stand first and in their order, because sheet pixels refer to them by index.
  for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(r.sheet.palette[k], kept[k]) << k;
  // The flat half is found exactly.
  EXPECT_EQ(r.sheet.palette[r.sheet.pixels[29]], (Colour{10, 20, 30}));
  EXPECT_LT(r.meanMove, 20.0);
}

}  // namespace
}  // namespace brx
