#include "player/map/map_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/byte_codec.h"
#include "common/dib.h"
#include "common/module_file.h"
#include "platform/headless/headless_host.h"
#include "platform/keys.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"

namespace brx {
namespace {

// Palette indices of the test sheet's areas (the 216-colour palette has no repeats).
constexpr uint8_t OVERVIEW = 120;
constexpr uint8_t STRIP_ACROSS = 121;
constexpr uint8_t STRIP_DOWN = 122;
constexpr uint8_t MARKER = 123;
constexpr uint8_t IMAGE_BASE = 130;  // image i is IMAGE_BASE + i
constexpr int COLUMNS = 8;
constexpr int ROWS = 16;
constexpr int MAP_TOP = 120;
constexpr int CLIENT_WIDTH = 159 + 24 * 5 + 10;  // 5 columns
constexpr int VIEW_ROWS = 12;
constexpr int CLIENT_HEIGHT = 18 + 18 * VIEW_ROWS + 10;
const Colour BACKGROUND = Colour::rgb(192, 192, 192);

uint8_t mapIndex(int x, int y) { return static_cast<uint8_t>((3 * x + 5 * y) % 100 + 10); }

// Counter image i is painted in index imageBase + i.
std::vector<uint8_t> testSheet(int imageBase = IMAGE_BASE) {
  IndexedImage image;
  image.width = 240;
  image.height = MAP_TOP + (ROWS + 1) * 18 + 10;
  image.palette = webPalette216();
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  auto at = [&](int x, int y) -> uint8_t& { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
  for (int y = MAP_TOP; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) at(x, y) = mapIndex(x, y);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) at(x, y) = OVERVIEW;
  for (int x = 0; x < 144; ++x) at(x, 100) = at(x, 101) = STRIP_ACROSS;
  for (int y = 0; y < 100; ++y) at(144, y) = at(145, y) = STRIP_DOWN;
  for (int y = 102; y < 118; ++y)
    for (int x = 0; x < 19; ++x) at(x, y) = MARKER;
  for (int i = 1; i <= 4; ++i)
    for (int y = 1; y < 17; ++y)
      for (int x = 0; x < 19; ++x) at(151 + 20 * (i - 1) + x, y) = static_cast<uint8_t>(imageBase + i);
  return encodeBmp8(image);
}

DialogTemplate windowTemplate() {
  DialogTemplate t;
  t.id = 102;
  t.rect = {0, 0, 320, 225};
  t.hasClientSurface = true;
  t.controls.push_back({1002, ControlKind::Label, "IDC_HexName", {1, 53, 79, 62}});
  return t;
}

const MenuTemplate& windowMenu() {
  static const MenuTemplate menu = [] {
    MenuItemSpec item;
    item.id = 32781;
    item.text = "Show Terrain\t      T";
    MenuItemSpec popup;
    popup.text = "Interface";
    popup.children.push_back(item);
    return MenuTemplate{129, {popup}};
  }();
  return menu;
}

class MapViewTest : public ::testing::Test {
 protected:
  MapViewTest()
      : host(folder.path().string()),
        player(host),
        window(windowTemplate(), &windowMenu()),
        view(player, window) {
    ModuleContent c;
    c.columns = COLUMNS;
    c.rows = ROWS;
    c.unitCount = COLUMNS * ROWS;
    c.mapTop = MAP_TOP;
    c.imageRows = 1;
    c.imageCols = 4;
    c.overviewWidth = 40;
    c.overviewHeight = 40;
    c.allocate();
    for (int r = 1; r <= ROWS; ++r)
      for (int col = 1; col <= COLUMNS; ++col) {
        const std::string name = "0" + std::to_string(col) + "0" + std::to_string(r);
        setFixedText(c.hex(col, r).hexName, name);
        setFixedText(c.hex(col, r).altHexName, "alt " + name);
      }
    for (int n = 1; n <= c.unitCount; ++n) c.units[static_cast<size_t>(n)].stepImage[0] = static_cast<uint16_t>((n - 1) % 4 + 1);
    buildModel(c, player.module);
    player.module.cell(1, 1).stackHead = 0;
    EXPECT_TRUE(player.sheet.loadFromBytes(testSheet()).ok);
    window.resizeClient({CLIENT_WIDTH, CLIENT_HEIGHT});
    window.surface().fillRect(window.surface().bounds(), BACKGROUND);
  }

  // Puts the units, top first, as the stack of a cell.
  void stack(int col, int row, std::vector<int> units) {
    Module& m = player.module;
    m.cell(col, row).stackHead = static_cast<uint16_t>(units.empty() ? 0 : units[0]);
    for (size_t i = 0; i < units.size(); ++i) {
      UnitRecord& u = m.unit(units[i]);
      u.next = static_cast<uint16_t>(i + 1 < units.size() ? units[i + 1] : 0);
      u.posCol = static_cast<uint8_t>(col);
      u.posRow = static_cast<uint8_t>(row);
    }
  }

  Colour screen(int x, int y) const { return window.surface().pixel(x, y); }
  Colour palette(uint8_t index) const { return player.sheet.palette()[index]; }
  Colour image(int i) const { return palette(static_cast<uint8_t>(IMAGE_BASE + i)); }
  // What the map picture shows at a screen pixel of the map view.
  Colour mapAt(int x, int y) const {
    const GameState& s = player.state;
    return palette(mapIndex(x - 159 + 24 * s.scrollCol, y - 18 + MAP_TOP + 18 * s.scrollRow));
  }
  Point counterAt(int col, int row) const {
    return counterCorner(screenHexCorner(col, row, player.state.scrollCol, player.state.scrollRow));
  }
  // Pixels inside the stack marker that the counter over it leaves free.
  Colour markerCorner(int col, int row) const {
    const Point p = counterAt(col, row);
    return screen(p.x + 20, p.y + 17);
  }
  void moveTo(int col, int row) {
    const Point c = testing::hexCentre(col, row, player.state.scrollCol, player.state.scrollRow);
    view.mouseMove(c.x, c.y);
  }
  void clickAt(int col, int row) {
    moveTo(col, row);
    view.drawCursor();
  }

  testing::TempFolder folder{"map_view"};
  HeadlessHost host;
  Player player;
  Dialog window;
  MapView view;
};

TEST_F(MapViewTest, RepaintCopiesMapOverviewAndFrame) {
  // Stale pixels in the map area go: the first paint fills it from the background patch.
  window.surface().fillRect({159, 18, CLIENT_WIDTH, CLIENT_HEIGHT}, colours::red);
  view.repaint();
  EXPECT_EQ(player.state.visibleCols, 5);
  EXPECT_EQ(player.state.visibleRows, VIEW_ROWS);
  for (Point p : {Point{159, 18}, Point{200, 50}, Point{CLIENT_WIDTH - 1, 18 + VIEW_ROWS * 18 + 6}})
    EXPECT_EQ(screen(p.x, p.y), mapAt(p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(screen(200, 18 + VIEW_ROWS * 18 + 7), BACKGROUND);  // below the map source rectangle
  EXPECT_EQ(screen(158, 50), BACKGROUND);
  EXPECT_EQ(screen(10, 10), palette(OVERVIEW));
  // Frame 26 x 30 at (0, 0): two-pixel strips, the vertical ones drawn last.
  const int fw = 40 * 5 / COLUMNS + 1, fh = 40 * VIEW_ROWS / ROWS;
  EXPECT_EQ(screen(10, 0), palette(STRIP_ACROSS));
  EXPECT_EQ(screen(10, 1), palette(STRIP_ACROSS));
  EXPECT_EQ(screen(10, fh - 1), palette(STRIP_ACROSS));
  EXPECT_EQ(screen(10, fh), palette(STRIP_ACROSS));
  EXPECT_EQ(screen(0, 10), palette(STRIP_DOWN));
  EXPECT_EQ(screen(fw - 1, 10), palette(STRIP_DOWN));
  EXPECT_EQ(screen(fw + 1, 10), palette(OVERVIEW));
  EXPECT_TRUE(view.painted());

  // A click on the overview scrolls there and moves the frame.
  view.overviewClick(25, 25);
  EXPECT_EQ(player.state.scrollCol, 2);
  EXPECT_EQ(player.state.scrollRow, 4);
  EXPECT_EQ(screen(200, 50), mapAt(200, 50));
  // Frame at (10, 9): 4 * 40 / 16 = 10 reaches 40 - 30 and is held one pixel inside.
  EXPECT_EQ(screen(10, 25), palette(STRIP_DOWN));
  EXPECT_EQ(screen(20, 9), palette(STRIP_ACROSS));
  EXPECT_EQ(screen(0, 10), palette(OVERVIEW));
}

TEST_F(MapViewTest, CountersSitOnTheirHexes) {
  stack(2, 3, {5});  // image 1
  stack(3, 2, {6});  // image 2
  view.repaint();
  for (auto [col, row, img] : {std::tuple{2, 3, 1}, std::tuple{3, 2, 2}}) {
    const Point p = counterAt(col, row);
    EXPECT_EQ(screen(p.x, p.y), image(img));
    EXPECT_EQ(screen(p.x + 18, p.y + 15), image(img));
    EXPECT_EQ(screen(p.x - 1, p.y), mapAt(p.x - 1, p.y));
    EXPECT_EQ(screen(p.x + 19, p.y + 16), mapAt(p.x + 19, p.y + 16));
  }
  // A step without an image in the table draws no counter.
  player.module.unit(5).stepImage[0] = 99;
  view.repaint();
  const Point p = counterAt(2, 3);
  EXPECT_EQ(screen(p.x, p.y), mapAt(p.x, p.y));
}

// Counter pictures come from the sheet and the image grid as they are now, also after a
// repaint has drawn them from others.
TEST_F(MapViewTest, CountersFollowANewSheetAndImageGrid) {
  stack(2, 3, {5});  // image 1
  stack(3, 2, {7});  // image 3
  view.repaint();
  EXPECT_EQ(screen(counterAt(2, 3).x, counterAt(2, 3).y), image(1));
  EXPECT_EQ(screen(counterAt(3, 2).x, counterAt(3, 2).y), image(3));

  ASSERT_TRUE(player.sheet.loadFromBytes(testSheet(IMAGE_BASE + 10)).ok);
  view.repaint();
  EXPECT_EQ(screen(counterAt(2, 3).x + 5, counterAt(2, 3).y + 5), image(11));
  EXPECT_EQ(screen(counterAt(3, 2).x + 5, counterAt(3, 2).y + 5), image(13));

  player.module.images = ImageTable(2, 2);  // image 3 now stands on the grid's second row, blank
  view.repaint();
  EXPECT_EQ(screen(counterAt(2, 3).x, counterAt(2, 3).y), image(11));
  EXPECT_EQ(screen(counterAt(3, 2).x + 5, counterAt(3, 2).y + 5), palette(0));
}

// The repaint leaves out the map under counters it is about to draw; the pixels must be
// those of the plain order: the whole map, then each top counter row by row.
TEST_F(MapViewTest, RepaintMatchesMapThenCounters) {
  Module& m = player.module;
  m.images = ImageTable(1, 5);  // image 5 reaches past the sheet's right edge
  stack(1, 2, {10});
  stack(4, 2, {9});
  stack(2, 3, {5});
  stack(3, 3, {6, 7});
  stack(5, 4, {11});
  m.unit(9).stepImage[0] = 5;
  m.unit(11).stepImage[0] = 99;
  m.unit(10).facing = 0xC1;  // the dot sits above the counter
  m.unit(5).facing = 0x84;
  player.state.facingLines = true;
  view.repaint();
  const std::vector<uint32_t> painted = window.surface().pixels();

  player.state.showTerrain = true;
  view.repaint();
  player.state.showTerrain = false;
  for (auto [col, row, unit, marker] : {std::tuple{1, 2, 10, false}, std::tuple{4, 2, 9, false},
                                        std::tuple{2, 3, 5, false}, std::tuple{3, 3, 6, true},
                                        std::tuple{5, 4, 11, false}}) {
    const Point p = counterAt(col, row);
    if (marker) player.sheet.draw(window.surface(), Rect::fromSize(p.x + 2, p.y + 2, 19, 16), {0, 102, 19, 118});
    view.drawCounter(unit, p.x, p.y);
  }
  EXPECT_EQ(window.surface().pixels(), painted);
  EXPECT_EQ(screen(counterAt(4, 2).x + 18, counterAt(4, 2).y), mapAt(counterAt(4, 2).x + 18, counterAt(4, 2).y));
}

TEST_F(MapViewTest, StackMarkerNeedsASecondUnitTheViewerSees) {
  stack(2, 1, {1});        // one unit
  stack(3, 1, {2, 3});     // two visible units
  stack(2, 2, {4, 7});     // visible, then hidden by slot 2
  stack(3, 2, {8, 9});     // hidden by slot 2 on top of a visible one
  player.module.unit(7).visibility = 0xF2;
  player.module.unit(8).visibility = 0xF2;
  player.state.viewer = OBSERVER;
  view.repaint();
  EXPECT_EQ(markerCorner(2, 1), mapAt(counterAt(2, 1).x + 20, counterAt(2, 1).y + 17));
  EXPECT_EQ(markerCorner(3, 1), palette(MARKER));
  EXPECT_NE(markerCorner(2, 2), palette(MARKER));
  EXPECT_NE(markerCorner(3, 2), palette(MARKER));
  EXPECT_EQ(screen(counterAt(3, 2).x, counterAt(3, 2).y), image(1));  // unit 9: the hidden 8 is skipped

  // The player who hid them sees both units of each stack.
  player.state.viewer = 2;
  view.repaint();
  EXPECT_NE(markerCorner(2, 1), palette(MARKER));
  EXPECT_EQ(markerCorner(2, 2), palette(MARKER));
  EXPECT_EQ(markerCorner(3, 2), palette(MARKER));
  EXPECT_EQ(screen(counterAt(3, 2).x, counterAt(3, 2).y), image(4));  // unit 8

  // Show-resolving-only: only units with FLAG_RESOLVING count.
  player.module.unit(3).flags = FLAG_RESOLVING;
  player.state.showResolvingOnly = true;
  view.repaint();
  EXPECT_EQ(screen(counterAt(3, 1).x, counterAt(3, 1).y), image(3));
  EXPECT_NE(markerCorner(3, 1), palette(MARKER));
  EXPECT_EQ(screen(counterAt(2, 1).x, counterAt(2, 1).y), mapAt(counterAt(2, 1).x, counterAt(2, 1).y));
}

TEST_F(MapViewTest, DamagedChainEnds) {
  stack(2, 1, {1, 7});
  player.module.unit(7).visibility = 0xF2;
  player.module.unit(7).next = 7;  // a loop of units the viewer cannot see
  view.repaint();
  EXPECT_EQ(screen(counterAt(2, 1).x, counterAt(2, 1).y), image(1));
  EXPECT_NE(markerCorner(2, 1), palette(MARKER));
}

TEST_F(MapViewTest, OutlineAndItsErasure) {
  stack(2, 3, {5});
  stack(3, 3, {6});
  stack(2, 2, {7});
  view.repaint();
  const std::vector<uint32_t> painted = window.surface().pixels();

  clickAt(2, 3);
  EXPECT_TRUE(view.outlineOnScreen());
  EXPECT_EQ(player.state.cursorCol, 2);
  EXPECT_EQ(player.state.cursorRow, 3);
  const Point c = screenHexCorner(2, 3, 0, 0);
  for (Point v : hexVertices(c)) EXPECT_EQ(screen(v.x, v.y), colours::yellow) << v.x << "," << v.y;
  EXPECT_EQ(screen(c.x, c.y + 10), colours::yellow);          // the left side
  EXPECT_EQ(screen(c.x - 1, c.y + 10), colours::yellow);      // two pixels wide
  EXPECT_EQ(screen(c.x + 11, c.y + 12), image(1));            // the counter inside is untouched

  // A click elsewhere recopies the old box and its counters: the old hex is as painted.
  clickAt(4, 3);
  EXPECT_EQ(player.state.cursorCol, 4);
  for (Point v : hexVertices(c)) EXPECT_EQ(screen(v.x, v.y), Colour::fromPixel(painted[static_cast<size_t>(v.y) * CLIENT_WIDTH + v.x]));
  view.redrawAround(4, 3);
  EXPECT_EQ(window.surface().pixels(), painted);

  // The first row's outline stays inside the map view.
  clickAt(3, 1);
  const Point top = screenHexCorner(3, 1, 0, 0);
  EXPECT_EQ(screen(top.x + 12, 18), colours::yellow);
  EXPECT_EQ(screen(top.x + 12, 17), BACKGROUND);
  view.redrawAround(3, 1);
  EXPECT_EQ(window.surface().pixels(), painted);
}

TEST_F(MapViewTest, ShowTerrainHidesCountersButNotTheOutline) {
  stack(2, 3, {5});
  view.repaint();
  view.toggleShowTerrain();
  EXPECT_TRUE(player.state.showTerrain);
  EXPECT_EQ(window.menuItem(32781).text, "Show Units\t      T");
  const Point p = counterAt(2, 3);
  EXPECT_EQ(screen(p.x, p.y), mapAt(p.x, p.y));
  clickAt(2, 3);
  EXPECT_EQ(screen(screenHexCorner(2, 3, 0, 0).x + 12, screenHexCorner(2, 3, 0, 0).y), colours::yellow);
  view.redrawAround(2, 3);
  EXPECT_EQ(screen(p.x, p.y), mapAt(p.x, p.y));

  view.toggleShowTerrain();
  EXPECT_EQ(window.menuItem(32781).text, "Show Terrain\t      T");
  EXPECT_EQ(screen(p.x, p.y), image(1));
}

TEST_F(MapViewTest, NameLabelFollowsTheMouseWithoutPainting) {
  stack(2, 3, {5});
  view.repaint();
  const std::vector<uint32_t> painted = window.surface().pixels();

  moveTo(2, 3);
  EXPECT_EQ(window.text(1002), "0203");
  EXPECT_EQ(player.state.mouseCol, 2);
  EXPECT_EQ(player.state.mouseRow, 3);
  // Only a change of cell rewrites the label.
  window.setText(1002, "kept");
  moveTo(2, 3);
  EXPECT_EQ(window.text(1002), "kept");
  player.state.useAltHexNames = true;
  moveTo(3, 3);
  EXPECT_EQ(window.text(1002), "alt 0303");
  player.state.useAltHexNames = false;

  // Frozen by a Shift-click: the label stays, the mouse cell still follows.
  player.state.nameLabelFrozen = true;
  moveTo(4, 4);
  EXPECT_EQ(window.text(1002), "alt 0303");
  EXPECT_EQ(player.state.mouseCol, 4);
  player.state.nameLabelFrozen = false;
  moveTo(4, 4);
  EXPECT_EQ(window.text(1002), "0404");

  // Outside the map view the label is emptied and the cell forgotten.
  view.mouseMove(50, 150);
  EXPECT_EQ(window.text(1002), "");
  moveTo(4, 4);
  EXPECT_EQ(window.text(1002), "0404");

  EXPECT_EQ(window.surface().pixels(), painted);
}

TEST_F(MapViewTest, DownAtTheBottomKeepsCountersOnTheirHexes) {
  int n = 1;
  for (int r = 1; r <= ROWS; ++r)
    for (int c = 1; c <= COLUMNS; ++c) stack(c, r, {n++});
  view.repaint();
  EXPECT_TRUE(view.scrollKey(vk::DOWN));
  EXPECT_TRUE(view.scrollKey(vk::DOWN));
  EXPECT_FALSE(view.scrollKey(vk::DOWN));
  EXPECT_EQ(player.state.scrollRow, ROWS - VIEW_ROWS);
  EXPECT_TRUE(view.scrollKey(vk::RIGHT));
  const MapGeometry g = view.geometry();
  int checked = 0;
  for (int r = 1; r <= ROWS; ++r)
    for (int c = 1; c <= COLUMNS; ++c) {
      if (!g.drawsCounter(c, r)) continue;
      const Point p = counterAt(c, r);
      if (p.x + 19 > CLIENT_WIDTH) continue;
      const int img = ((r - 1) * COLUMNS + c - 1) % 4 + 1;
      EXPECT_EQ(screen(p.x, p.y), image(img)) << c << "," << r;
      EXPECT_EQ(screen(p.x + 18, p.y + 15), image(img)) << c << "," << r;
      ++checked;
    }
  EXPECT_GT(checked, 10);
  EXPECT_EQ(screen(170, 30), mapAt(170, 30));
}

TEST_F(MapViewTest, WithoutAPictureOnlyLinesAndLabelsDraw) {
  player.sheet.clear();
  stack(2, 3, {5});
  player.module.unit(5).facing = 0x81;  // upper-right side
  player.state.facingLines = true;
  player.state.facingColour = colours::red;
  view.repaint();
  const Point p = counterAt(2, 3);
  EXPECT_EQ(screen(p.x, p.y + 8), BACKGROUND);
  EXPECT_EQ(screen(200, 50), BACKGROUND);
  // The dot: a 3 x 3 square at (x + 17 - 2, y + 2 - 2); the line runs to the centre.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(screen(p.x + 15 + dx, p.y + dy), colours::red);
  EXPECT_EQ(screen(p.x + 12, p.y + 4), colours::red);
  clickAt(2, 3);
  EXPECT_EQ(screen(screenHexCorner(2, 3, 0, 0).x + 12, screenHexCorner(2, 3, 0, 0).y), colours::yellow);
  EXPECT_EQ(window.text(1002), "0203");
}

TEST_F(MapViewTest, CentreOnScrollsAndLeavesTheHoldingRowAlone) {
  view.repaint();
  view.centreOn(8, ROWS);
  EXPECT_EQ(player.state.scrollCol, COLUMNS - 5);
  EXPECT_EQ(player.state.scrollRow, ROWS - VIEW_ROWS);
  EXPECT_EQ(screen(200, 50), mapAt(200, 50));
  view.centreOn(1, ROWS + 1);
  EXPECT_EQ(player.state.scrollCol, 3);
}

}  // namespace
}  // namespace brx
