#include "editor/units/counter_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/byte_codec.h"

#include "common/sheet_layout.h"
#include "editor/core/new_module.h"

namespace brx {
namespace {

// The image of counter n: its own palette colour, with a black bar at row n mod 16 and a
// white column at n mod 19, as a digit would cross the counter.
Colour imagePixel(int n, int x, int y) {
  if (y == n % IMAGE_HEIGHT) return colours::black;
  if (x == n % IMAGE_WIDTH) return colours::white;
  return webPalette216()[static_cast<size_t>(20 + n * 3)];
}

// A 10 x 6 sheet: cells twice the image size, from (5, 7), 3 and 2 pixels apart; cell
// (c, r) shows counter 10r + c.
Surface counterSheet(const CounterSheetGrid& g) {
  Surface s(g.origin.x + 10 * (g.cell.width + g.gap.x), g.origin.y + 6 * (g.cell.height + g.gap.y), Colour{90, 90, 90});
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 10; ++c)
      for (int y = 0; y < g.cell.height; ++y)
        for (int x = 0; x < g.cell.width; ++x)
          s.setPixel(g.origin.x + c * (g.cell.width + g.gap.x) + x, g.origin.y + r * (g.cell.height + g.gap.y) + y,
                     imagePixel(10 * r + c, x / 2, y / 2));
  return s;
}

TEST(CounterSheetTest, EachUnitGetsItsCountersImageFrontAndBack) {
  struct Case {
    CounterBacks backs;
    int counters;
    // The picture's counter shown by unit i's front and back.
    int (*front)(int i);
    int (*back)(int i);
  };
  const Case cases[] = {
      {CounterBacks::None, 60, [](int i) { return i; }, nullptr},
      // Fronts in columns 0..4; the back of column c is column 9 - c.
      {CounterBacks::RightHalf, 30, [](int i) { return 10 * (i / 5) + i % 5; }, [](int i) { return 10 * (i / 5) + 9 - i % 5; }},
      {CounterBacks::LowerHalf, 30, [](int i) { return i; }, [](int i) { return i + 30; }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(static_cast<int>(t.backs));
    ModuleContent m = newModuleContent({20, 20, 70, 200});
    EditableSheet sheet = newModuleSheet(m);
    const CounterSheetGrid grid{10, 6, {38, 32}, {5, 7}, {3, 2}, t.backs};
    const CounterSheetResult r = importCounterSheet(counterSheet(grid), grid, {3, 11}, m, sheet);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.units.size(), static_cast<size_t>(t.counters));
    const ImageTable images(m.imageRows, m.imageCols);
    int wrong = 0;
    for (int i = 0; i < t.counters; ++i) {
      const UnitDefinition& u = m.units[static_cast<size_t>(3 + i)];
      const int per = t.back ? 2 : 1;
      EXPECT_EQ(u.stepImage[0], 11 + per * i);
      if (t.back) {
        EXPECT_EQ(u.stepImage[1], 11 + per * i + 1);
      }
      for (int side = 0; side < per; ++side) {
        const Rect cell = images.rect(u.stepImage[side]);
        const int counter = side == 0 ? t.front(i) : t.back(i);
        for (int y = 0; y < IMAGE_HEIGHT; ++y)
          for (int x = 0; x < IMAGE_WIDTH; ++x) wrong += sheet.pixel(cell.left + x, cell.top + y) != imagePixel(counter, x, y);
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(m.units[2].stepImage[0], 1);  // before the first unit: untouched
  }
}

// By the unit table: line i's first field names counter i's unit, as a table saved by the
// editor (slots padded with zero bytes) or typed in a spreadsheet (tabs) gives it.
TEST(CounterSheetTest, TheUnitTableNamesEachCountersUnit) {
  ModuleContent m = newModuleContent({20, 20, 40, 126});
  EditableSheet sheet = newModuleSheet(m);
  for (const auto& [unit, name] : {std::pair{2, "HQ"}, {5, "Tank"}, {7, "1 Inf Div"}, {9, "1 Inf Div"}})
    setFixedText(m.units[static_cast<size_t>(unit)].name, paddedUnitName(name));
  std::string text = "1 Inf Div,,000,01\r\n";
  text += std::string(20, '\0');
  text += "\r\nTank  ,x\r\nGhost,,000\r\n1 Inf Div\r\nHQ\t\t000\r\n1 Inf Div\r\n";
  const std::vector<uint8_t> table(text.begin(), text.end());
  const CountersByTable byTable = countersByUnitTable(table, m);
  // A blank line leaves its counter out; a name with no unit left (the third Inf) is unknown.
  EXPECT_EQ(byTable.unitByCounter, (std::vector<int>{7, 0, 5, 0, 9, 2, 0}));
  EXPECT_EQ(byTable.unknown, 2);

  const CounterSheetGrid grid{10, 6, {38, 32}, {5, 7}, {3, 2}, CounterBacks::None};
  CounterAssignment to{1, 4, byTable.unitByCounter};
  const CounterSheetResult r = importCounterSheet(counterSheet(grid), grid, to, m, sheet);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.units, (std::vector<int>{7, 5, 9, 2}));
  const ImageTable images(m.imageRows, m.imageCols);
  int wrong = 0;
  for (const auto& [unit, counter, image] : {std::tuple{7, 0, 4}, {5, 2, 5}, {9, 4, 6}, {2, 5, 7}}) {
    EXPECT_EQ(m.units[static_cast<size_t>(unit)].stepImage[0], image) << unit;
    const Rect cell = images.rect(image);
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
      for (int x = 0; x < IMAGE_WIDTH; ++x) wrong += sheet.pixel(cell.left + x, cell.top + y) != imagePixel(counter, x, y);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(m.units[1].stepImage[0], 1);  // not named: untouched
  EXPECT_EQ(describeCounterImport(r),
            "4 counters cut into 4 images for the units the table names; 56 counters found no unit or image cell.");

  // A table that names no unit of the module is refused and changes nothing.
  const std::string none = "Nobody\r\n";
  to.unitByCounter = countersByUnitTable(std::vector<uint8_t>(none.begin(), none.end()), m).unitByCounter;
  const CounterSheetResult refused = importCounterSheet(counterSheet(grid), grid, to, m, sheet);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "the unit table names no unit of the module");
}

TEST(CounterSheetTest, AGridThatDoesNotFitIsRefusedAndSmallCellsStayReadable) {
  ModuleContent m = newModuleContent({20, 20, 40, 126});
  EditableSheet sheet = newModuleSheet(m);
  const Surface picture(100, 100, colours::white);
  std::string error;
  EXPECT_TRUE(counterCuts({3, 3, {40, 40}, {0, 0}, {0, 0}, CounterBacks::None}, picture.size(), error).empty());
  EXPECT_EQ(error, "the grid reaches 120 x 120 pixels; the picture is 100 x 100");
  EXPECT_TRUE(counterCuts({3, 2, {10, 10}, {0, 0}, {0, 0}, CounterBacks::RightHalf}, picture.size(), error).empty());
  EXPECT_EQ(error, "a sheet with backs needs an even number of columns");
  // A one-pixel black stroke across a 57 x 48 counter (three times the image) still darkens
  // its image row: area averaging keeps it, where picking every third pixel could miss it.
  Surface stroke(57, 48, colours::white);
  stroke.fillRect(Rect::fromSize(0, 25, 57, 1), colours::black);
  const CounterSheetResult r = importCounterSheet(stroke, {1, 1, {57, 48}, {0, 0}, {0, 0}, CounterBacks::None}, {1, 1}, m, sheet);
  ASSERT_TRUE(r.ok) << r.error;
  const Rect cell = ImageTable(m.imageRows, m.imageCols).rect(1);
  EXPECT_LT(sheet.pixel(cell.left + 9, cell.top + 8).r, 230);
  EXPECT_EQ(sheet.pixel(cell.left + 9, cell.top + 2), colours::white);
  EXPECT_EQ(describeCounterImport(r), "1 counters cut into 1 images for units 1 to 1.");
}

}  // namespace
}  // namespace brx
