/*
 * Checks the demonstration module built in memory, without writing files. The suite builds it once
 * and all tests read that one copy, so none of them may change it. Between them they cover the
 * encoded module read back, the hex and town names, the counters with their images, and the
 * graphics file compared with the sheet pixel by pixel.
 */
#include "tools/demo_module/demo_module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "common/dib.h"

namespace brx::demo {
namespace {

class DemoModuleTest : public ::testing::Test {
 protected:
  // Building paints the whole sheet, so it is done once for the suite instead of before each test.
  static void SetUpTestSuite() { demo_ = new DemoModule(buildDemoModule()); }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }
  static DemoModule* demo_;
};
DemoModule* DemoModuleTest::demo_ = nullptr;

// A fixed field may be filled to its last byte with no NUL, so the search for the end stops at
// `size`.
std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

TEST_F(DemoModuleTest, ModuleFileReadsBack) {
  const ModuleReadResult read = readModule(encodeModule(demo_->content));
  // A failed read ends the test here, since the content would mean nothing to the checks below.
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.messages.empty());
  const ModuleContent& m = read.content;
  const SheetLayout& l = demo_->layout;
  EXPECT_EQ(m.version, MODULE_VERSION_CURRENT);
  EXPECT_EQ(m.columns, 30);
  EXPECT_EQ(m.rows, 24);
  // Thirty counters a side; a change to either order of battle has to be carried over to this
  // number.
  EXPECT_EQ(m.unitCount, 60);
  EXPECT_EQ(m.mapTop, l.mapTop);
  EXPECT_EQ(m.imageRows, l.imageRows);
  EXPECT_EQ(m.imageCols, l.imageCols);
  EXPECT_EQ(m.overviewWidth, l.overviewWidth);
  EXPECT_EQ(m.overviewHeight, l.overviewHeight);
  // Shorter than the field, so the end of the text was found within it; the lower limit of 100
  // would show up a text that was lost or cut short.
  EXPECT_LT(strnlen(m.ModuleInfo, sizeof m.ModuleInfo), size_t{MODULE_INFO_LENGTH});
  EXPECT_GT(strnlen(m.ModuleInfo, sizeof m.ModuleInfo), size_t{100});
  for (int v = 0; v < VALUE_COUNT; ++v) {
    EXPECT_FALSE(field(m.ValueNames[v], VALUE_NAME_LENGTH).empty());
    // Shifts out the two mode bits of value v, for instance 3487 >> 6 = 54 and 54 & 3 = 2 for the
    // range. Zero would mean that no mode was set.
    EXPECT_NE((m.ValueTotalModes >> (2 * v)) & 3, 0) << v;
  }
  ASSERT_EQ(m.forcepoolCount, 3);
  EXPECT_EQ(field(m.ForcepoolNames[0], FORCEPOOL_NAME_LENGTH), "Reinforcements");

  // Two decks of 12 cards, numbered 1..12 within each.
  EXPECT_EQ(m.DeckSizes[0], 12);
  EXPECT_EQ(m.DeckSizes[1], 12);
  EXPECT_EQ(m.DeckSizes[2], 0);
  ASSERT_EQ(m.cards.size(), 24u);
  // A set drops repeats, so 24 entries mean that no number occurs twice in a deck. Pairs sort by
  // deck first, which makes the first and last entries show the lowest and highest deck.
  std::set<std::pair<int, int>> cards;
  for (const CardRecord& c : m.cards) {
    EXPECT_FALSE(c.text.empty());
    EXPECT_GE(c.card, 1);
    EXPECT_LE(c.card, 12);
    cards.insert({c.deck, c.card});
  }
  EXPECT_EQ(cards.size(), 24u);
  EXPECT_EQ(cards.begin()->first, 1);
  EXPECT_EQ(cards.rbegin()->first, 2);
  EXPECT_FALSE(field(m.DeckNames[0], DECK_NAME_LENGTH).empty());
  EXPECT_FALSE(field(m.DeckNames[1], DECK_NAME_LENGTH).empty());
}

TEST_F(DemoModuleTest, HexesHaveDefaultNamesAndTownsAlternateOnes) {
  const ModuleContent& m = demo_->content;
  int towns = 0;
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c) {
      const HexDefinition& h = m.hex(c, r);
      char expected[64];
      // The name starts with column and row in two digits each, so hex (14, 12) begins with 1412.
      std::snprintf(expected, sizeof expected, "%02d%02d%13s", c, r, "");
      EXPECT_EQ(field(h.hexName, sizeof h.hexName), expected) << c << "," << r;
      EXPECT_GE(h.terrain, 1u);
      if (h.altHexName[0] != 0) ++towns;
    }
  EXPECT_GE(towns, 3);
  EXPECT_EQ(field(m.hex(14, 12).altHexName, HEX_NAME_LENGTH + 1), "Halvern");
}

TEST_F(DemoModuleTest, UnitsArePaddedTwoStepCountersWithImagesOfTheirOwn) {
  const ModuleContent& m = demo_->content;
  const SheetLayout& l = demo_->layout;
  const ImageTable images(l.imageRows, l.imageCols);
  // The part of the sheet above the map, where the counter images must lie.
  const Rect band{0, 0, l.sheetWidth(), l.mapTop - 1};
  std::set<int> used;
  std::set<std::string> names;
  ASSERT_EQ(m.units.size(), static_cast<size_t>(m.unitCount) + 1);
  // Units count from 1, and the record at index 0 belongs to none, which is why the vector holds
  // one more than unitCount.
  for (int n = 1; n <= m.unitCount; ++n) {
    const UnitDefinition& u = m.units[static_cast<size_t>(n)];
    for (const char* name : {u.name, u.altName}) {
      ASSERT_EQ(std::strlen(name), size_t{UNIT_NAME_LENGTH}) << n;
      EXPECT_NE(name[0], ' ') << n;
    }
    names.insert(u.name);
    for (int s = 0; s < 2; ++s) {
      const int image = u.stepImage[s];
      ASSERT_TRUE(images.contains(image)) << n << " step " << s;
      const Rect r = images.rect(image);
      // The intersection equals the rectangle only if the whole image lies within the band.
      EXPECT_EQ(r.intersected(band), r) << n;
      EXPECT_TRUE(used.insert(image).second) << "image " << image << " used twice";
      // The front is at full strength, the back reduced.
      EXPECT_GE(u.stepValue[0][0] + u.stepValue[1][0], u.stepValue[0][1] + u.stepValue[1][1] + 1) << n;
    }
    // The counters have two steps, so the remaining ones must have no image.
    for (int s = 2; s < STEP_COUNT; ++s) EXPECT_EQ(u.stepImage[s], 0) << n;
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(m.unitCount));
}

TEST_F(DemoModuleTest, GraphicsFileIsTheSheetWithoutLoss) {
  const Surface& sheet = demo_->sheet;
  const SheetLayout& l = demo_->layout;
  CDib dib;
  ASSERT_TRUE(dib.loadFromBytes(encodeDemoGraphics(sheet)).ok);
  ASSERT_EQ(dib.width(), l.sheetWidth());
  ASSERT_EQ(dib.height(), l.sheetHeight());
  EXPECT_EQ(dib.bitsPerPixel(), 8);
  EXPECT_EQ(dib.palette().size(), 216u);
  // Every colour painted is a palette colour, so the 8-bit file shows exactly what was drawn.
  const Surface loaded = dib.toSurface();
  // Counted up and checked once, so that a bad palette gives one failure and not one for each
  // pixel.
  int differing = 0;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) differing += loaded.pixel(x, y) != sheet.pixel(x, y);
  EXPECT_EQ(differing, 0);

  // Frame strips and stack marker where the player copies them from.
  for (Point p : {Point{0, 100}, Point{0, 101}, Point{145, 101}, Point{144, 0}, Point{145, 50}})
    EXPECT_EQ(sheet.pixel(p.x, p.y), colours::red) << p.x << "," << p.y;
  EXPECT_EQ(sheet.pixel(18, 110), colours::black);
  EXPECT_EQ(sheet.pixel(5, 117), colours::black);
  // The overview is a picture of the map, not the grey ground.
  EXPECT_NE(sheet.pixel(l.overviewWidth / 2, l.overviewHeight / 2), (Colour{204, 204, 204}));
}

}  // namespace
}  // namespace brx::demo
