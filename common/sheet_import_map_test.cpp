#include "common/sheet_import_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brx {
namespace {

// A 20 x 12 module's new sheet with every counter image painted in its own colours, so
// that the image band holds more than the new sheet's few colours.
struct Fixture {
  SheetLayout layout = newSheetLayout(20, 12, 126);
  EditableSheet sheet = newSheet(layout);
  Fixture() {
    for (int y = 1; y < layout.imageBandHeight - 1; ++y)
      for (int x = 151; x < layout.sheetWidth(); ++x) sheet.setIndex(x, y, static_cast<uint8_t>((x * 3 + y * 7) % 216));
  }
  std::vector<uint8_t> band(const EditableSheet& s) const {
    const auto& p = s.image().pixels;
    // The overview corner is made again from the map; the rest of the band must stay.
    std::vector<uint8_t> out;
    for (int y = 0; y < layout.imageBandHeight; ++y)
      for (int x = 0; x < layout.sheetWidth(); ++x)
        if (x >= 146 || y >= 118) out.push_back(p[static_cast<size_t>(y) * static_cast<size_t>(s.width()) + static_cast<size_t>(x)]);
    return out;
  }
};

// The picture of a board drawn at 1.5 times the module's hex pitch, 40 pixels in from its
// left and 25 from its top, with a red 3 x 3 mark on every hex centre, on green ground.
struct Board {
  Surface picture;
  double x(const SheetLayout& l, int c, int r) const { return 40 + 1.5 * sheetHexCentre(l.mapTop, c, r).x; }
  double y(const SheetLayout& l, int c, int r) const { return 25 + 1.5 * (sheetHexCentre(l.mapTop, c, r).y - l.mapTop); }
  explicit Board(const SheetLayout& l) : picture(static_cast<int>(40 + 1.5 * l.sheetWidth()), static_cast<int>(25 + 1.5 * (l.sheetHeight() - l.mapTop)), Colour{40, 160, 60}) {
    for (int r = 1; r <= l.rows; ++r)
      for (int c = 1; c <= l.columns; ++c)
        picture.fillRect(Rect::fromSize(static_cast<int>(std::lround(x(l, c, r))) - 1, static_cast<int>(std::lround(y(l, c, r))) - 1, 3, 3), colours::red);
  }
};

TEST(MapPictureImportTest, TwoHexesPutThePicturesGridOnTheModulesAndTheBandStays) {
  Fixture f;
  const Board board(f.layout);
  std::string error;
  const std::optional<MapPlacement> placement =
      placementFromHexes(f.layout, {1, 1, board.x(f.layout, 1, 1), board.y(f.layout, 1, 1)},
                         {20, 10, board.x(f.layout, 20, 10), board.y(f.layout, 20, 10)}, error);
  ASSERT_TRUE(placement) << error;
  EXPECT_NEAR(placement->scaleX, 1 / 1.5, 1e-9);
  EXPECT_NEAR(placement->scaleY, 1 / 1.5, 1e-9);

  for (const MapPalette palette : {MapPalette::Sheet, MapPalette::MadeForPicture}) {
    SCOPED_TRACE(palette == MapPalette::Sheet ? "sheet palette" : "palette for the picture");
    const MapImportResult result = importMapPicture(board.picture, f.sheet, f.layout, {*placement, palette, colours::black});
    ASSERT_TRUE(result.ok) << result.error;
    const EditableSheet& s = result.sheet;
    EXPECT_EQ(f.band(s), f.band(f.sheet));
    // Counter images keep their colours too, not only their bytes.
    EXPECT_EQ(s.pixel(200, 20), f.sheet.pixel(200, 20));
    const uint8_t black = s.nearestIndex(colours::black);
    int offCentre = 0, ringMissing = 0;
    for (int r = 1; r <= f.layout.rows; ++r)
      for (int c = 1; c <= f.layout.columns; ++c) {
        const Point centre = sheetHexCentre(f.layout.mapTop, c, r);
        const Rect box = sheetHexBox({c, r}, f.layout.mapTop);
        for (int j = 0; j < HEX_BOX_SIZE; ++j)
          for (int i = 0; i < HEX_BOX_SIZE; ++i) ringMissing += onHexBorder(i, j) && s.index(box.left + i, box.top + j) != black;
        // The red mark's centre, looked for around where the hex's centre is.
        double sx = 0, sy = 0, n = 0;
        for (int y = centre.y - 5; y <= centre.y + 5; ++y)
          for (int x = centre.x - 5; x <= centre.x + 5; ++x) {
            const Colour p = s.pixel(x, y);
            if (p.r > 150 && p.g < 120) sx += x, sy += y, ++n;
          }
        offCentre += n == 0 || std::abs(sx / n - centre.x) > 1 || std::abs(sy / n - centre.y) > 1;
      }
    EXPECT_EQ(offCentre, 0);
    EXPECT_EQ(ringMissing, 0);
    // The overview shows the green ground.
    EXPECT_GT(s.pixel(f.layout.overviewWidth / 2, f.layout.overviewHeight / 2).g, 100);
    EXPECT_EQ(result.paletteChanged, palette == MapPalette::MadeForPicture);
  }
}

TEST(MapPictureImportTest, NoGridAndFillingTheMapArea) {
  Fixture f;
  const Surface picture(300, 200, Colour{0, 0, 255});
  const MapImportResult result =
      importMapPicture(picture, f.sheet, f.layout, {placementToFill(f.layout, picture.size()), MapPalette::Sheet, std::nullopt});
  ASSERT_TRUE(result.ok);
  const Rect area = mapArea(f.layout);
  int notBlue = 0;
  for (int y = area.top; y < area.bottom; y += 3)
    for (int x = area.left; x < area.right; x += 3) notBlue += result.sheet.pixel(x, y) != Colour{0, 0, 255};
  EXPECT_EQ(notBlue, 0);
  EXPECT_EQ(describeMapImport(result), "Map picture placed: 1 colours, the largest colour change 0.0 (RGB distance).");
}

TEST(MapPictureImportTest, HexesThatCannotPlaceThePictureAreNamed) {
  const SheetLayout layout = newSheetLayout(20, 12, 126);
  struct Case {
    HexOnPicture a, b;
    std::string error;
  };
  const Case cases[] = {
      {{1, 1, 10, 10}, {21, 1, 50, 10}, "hex 21,1 is not on the map"},
      {{1, 1, 10, 10}, {1, 1, 10, 10}, "the two hexes must lie apart, on the map and on the picture"},
      {{1, 1, 100, 10}, {5, 1, 10, 10}, "the two hexes lie the other way round on the picture than on the map"},
      {{1, 1, 10, 10}, {20, 1, 11, 10}, "the two hexes would scale the picture more than 64 times"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(placementFromHexes(layout, c.a, c.b, error));
    EXPECT_EQ(error, c.error);
  }
  // One row: one scale serves both ways.
  std::string error;
  const auto sameRow = placementFromHexes(layout, {1, 1, 10, 10}, {11, 1, 490, 10}, error);
  ASSERT_TRUE(sameRow);
  EXPECT_DOUBLE_EQ(sameRow->scaleY, sameRow->scaleX);
}

}  // namespace
}  // namespace brx
