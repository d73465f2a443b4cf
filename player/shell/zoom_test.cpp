#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/client_zoom.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

// The smallest client at 1 x, and the client that shows the same part of the map at 2 x.
constexpr Size CLIENT_1X = MainWindow::MINIMUM_CLIENT;
constexpr Size CLIENT_2X = {MAP_VIEW_LEFT + 2 * (CLIENT_1X.width - MAP_VIEW_LEFT),
                            MAP_VIEW_TOP + 2 * (CLIENT_1X.height - MAP_VIEW_TOP)};

// Where a 1 x client pixel of the map view is shown at 2 x (the first of its four).
Point at2x(Point p) { return {MAP_VIEW_LEFT + 2 * (p.x - MAP_VIEW_LEFT), MAP_VIEW_TOP + 2 * (p.y - MAP_VIEW_TOP)}; }

step::Call check(std::function<void(MainWindow&)> fn) { return testing::onWindow(std::move(fn)); }

// A 40 x 40 module with its units spread over the first hexes, in a window of its own.
struct Rig {
  Rig() {
    module.columns = 40;
    module.rows = 40;
    testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str());
    Module& m = player.module;
    for (int n = 1; n <= 6; ++n) {
      m.unit(n).posCol = static_cast<uint8_t>(n);
      m.unit(n).posRow = static_cast<uint8_t>(n % 3 + 1);
    }
  }
  void run(std::vector<DialogStep> steps) { testing::runMainWindow(host, window, std::move(steps)); }

  TempFolder folder;
  HeadlessHost host{folder.str()};
  TestModule module;
  Player player{host};
  MainWindow window{player};
};

// The view back at the map's corner and painted, as both windows of a comparison show it.
step::Call showCorner() {
  return check([](MainWindow& w) {
    w.player().state.scrollCol = 0;
    w.player().state.scrollRow = 0;
    w.redrawMap();
  });
}

TEST(MapZoom, TheMenuAndTheKeysStepThroughOneTwoAndThreeTimes) {
  Rig rig;
  std::vector<int> factors;
  std::vector<std::pair<bool, bool>> grayed;  // zoom, unzoom
  auto note = [&](MainWindow& w) {
    factors.push_back(w.zoom().factor);
    grayed.emplace_back(w.menuItem(CMD_ZOOM_MAP).grayed, w.menuItem(CMD_UNZOOM_MAP).grayed);
  };
  const KeyEvent ctrlPlus{vk::OEM_PLUS, false, true}, ctrlPadPlus{vk::ADD, false, true};
  const KeyEvent ctrlMinus{vk::OEM_MINUS, false, true}, ctrlPadMinus{vk::SUBTRACT, false, true};
  rig.run({check(note), step::Key{ctrlPlus}, check(note), step::Key{ctrlPadPlus}, check(note),
           step::Key{ctrlPlus}, check(note), step::Key{ctrlMinus}, check(note), step::Menu{CMD_UNZOOM_MAP},
           check(note), step::Key{ctrlPadMinus}, check(note), step::Menu{CMD_ZOOM_MAP}, check(note),
           // The plain key is still the facing colour's.
           step::Key{KeyEvent{vk::OEM_PLUS, false, false}}, check(note), step::Menu{CMD_QUIT}});
  EXPECT_EQ(factors, (std::vector<int>{1, 2, 3, 3, 2, 1, 1, 2, 2}));
  EXPECT_EQ(grayed[0], std::make_pair(false, true));
  EXPECT_EQ(grayed[1], std::make_pair(false, false));
  EXPECT_EQ(grayed[2], std::make_pair(true, false));
  EXPECT_EQ(grayed[5], std::make_pair(false, true));
  EXPECT_EQ(rig.player.state.facingColourIndex, 1);
  EXPECT_EQ(rig.window.menuItem(CMD_ZOOM_MAP).text, "Zoom Map\tCtrl++");
  EXPECT_EQ(rig.window.menuItem(CMD_UNZOOM_MAP).text, "Unzoom Map\tCtrl+-");
  EXPECT_EQ(rig.host.scriptProblems(), 0);
}

TEST(MapZoom, TheTwoTimesPictureIsTheOneTimesPictureScaledPixelForPixel) {
  // The same hex under the mouse in both, so the outline is part of the picture.
  const Point hover{MAP_VIEW_LEFT + 60, MAP_VIEW_TOP + 40};
  Surface one;
  Rig a;
  a.run({step::Resize{CLIENT_1X}, showCorner(), step::Mouse{testing::mouseAt(MouseEvent::Kind::Move, hover)},
         check([&](MainWindow& w) { one = w.surface(); }), step::Menu{CMD_QUIT}});

  Surface two;
  ClientZoom zoom;
  Rig b;
  b.run({step::Resize{CLIENT_2X}, step::Menu{CMD_ZOOM_MAP}, showCorner(),
         step::Mouse{testing::mouseAt(MouseEvent::Kind::Move, at2x(hover))}, check([&](MainWindow& w) {
           zoom = w.zoom();
           two = shownClient(w.surface(), zoom);
         }),
         step::Menu{CMD_QUIT}});
  ASSERT_EQ(zoom.factor, 2);
  ASSERT_EQ(two.size(), CLIENT_2X);
  EXPECT_EQ(a.player.state.visibleCols, b.player.state.visibleCols);
  EXPECT_EQ(a.player.state.visibleRows, b.player.state.visibleRows);

  int differing = 0;
  for (int y = MAP_VIEW_TOP; y < CLIENT_2X.height; ++y)
    for (int x = MAP_VIEW_LEFT; x < CLIENT_2X.width; ++x) {
      const Point p = zoom.toSurface({x, y});
      differing += two.pixel(x, y) != one.pixel(p.x, p.y);
    }
  EXPECT_EQ(differing, 0);
  // The panel and the overview are shown as they are.
  for (int y = 0; y < CLIENT_1X.height; ++y)
    for (int x = 0; x < MAP_VIEW_LEFT; ++x) differing += two.pixel(x, y) != one.pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(a.host.scriptProblems() + b.host.scriptProblems(), 0);
}

TEST(MapZoom, AtTwoTimesAClickAtTwiceTheOneTimesPixelSelectsTheSameHex) {
  // Pixels across the band edges: rows are 18 pixels, columns 24 shifted by 12 on odd rows.
  const std::vector<Point> pixels = {
      {MAP_VIEW_LEFT + 1, MAP_VIEW_TOP + 1},   {MAP_VIEW_LEFT + 23, MAP_VIEW_TOP + 17},
      {MAP_VIEW_LEFT + 24, MAP_VIEW_TOP + 18}, {MAP_VIEW_LEFT + 11, MAP_VIEW_TOP + 18},
      {MAP_VIEW_LEFT + 12, MAP_VIEW_TOP + 35}, {MAP_VIEW_LEFT + 200, MAP_VIEW_TOP + 150},
      {MAP_VIEW_LEFT + 35, MAP_VIEW_TOP + 36},  {CLIENT_1X.width - 1, CLIENT_1X.height - 1},
  };
  auto selections = [&](Size client, bool zoomed, std::function<Point(Point)> where, Point extra) {
    std::vector<std::pair<int, int>> seen;
    Rig rig;
    std::vector<DialogStep> steps = {step::Resize{client}};
    if (zoomed) steps.push_back(step::Menu{CMD_ZOOM_MAP});
    steps.push_back(showCorner());
    for (const Point& p : pixels) {
      Point shown = where(p);
      shown = {shown.x + extra.x, shown.y + extra.y};
      steps.push_back(step::Mouse{testing::mouseAt(MouseEvent::Kind::Down, shown)});
      steps.push_back(check([&](MainWindow& w) {
        const GameState& s = w.player().state;
        seen.emplace_back(s.selCol, s.selRow);
      }));
    }
    steps.push_back(step::Menu{CMD_QUIT});
    rig.run(std::move(steps));
    EXPECT_EQ(rig.host.scriptProblems(), 0);
    return seen;
  };
  const auto one = selections(CLIENT_1X, false, [](Point p) { return p; }, {0, 0});
  EXPECT_EQ(one, selections(CLIENT_2X, true, at2x, {0, 0}));
  // Any of the four shown pixels of a 1 x pixel is that pixel.
  EXPECT_EQ(one, selections(CLIENT_2X, true, at2x, {1, 1}));
  // The hexes differ, so the table means something.
  EXPECT_NE(one.front(), one.back());
}

}  // namespace
}  // namespace brx
