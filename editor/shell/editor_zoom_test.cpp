// The editor's map view zoomed: the menu and keys, the picture, and the mouse rules on the
// unzoomed picture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/editor.h"
#include "editor/shell/editor_startup.h"
#include "editor/shell/editor_window.h"
#include "editor/test_support/editor_run.h"
#include "platform/client_zoom.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_ids.h"

namespace brx {
namespace {

using namespace editor_area;
using editor_testing::mouseStep;
using editor_testing::onWindow;

constexpr Size CLIENT_1X{700, 500};
// The client that shows the same part of the map at 2 x.
constexpr Size CLIENT_2X{MAP_LEFT + 2 * (CLIENT_1X.width - MAP_LEFT), MAP_TOP + 2 * (CLIENT_1X.height - MAP_TOP)};

// Where a 1 x client pixel of the map view is shown at 2 x (the first of its four).
Point at2x(Point p) { return {MAP_LEFT + 2 * (p.x - MAP_LEFT), MAP_TOP + 2 * (p.y - MAP_TOP)}; }

// Zooming keeps the middle hex; these take the view back to the map's corner, as both
// windows of a comparison show it.
void zoomInAtTheCorner(std::vector<DialogStep>& steps) {
  steps.push_back(step::Menu{CMD_EDITOR_ZOOM_MAP});
  for (int i = 0; i < 40; ++i) {
    steps.push_back(step::Key{{vk::LEFT}});
    steps.push_back(step::Key{{vk::UP}});
  }
}

// A new 40 x 40 module, larger than either view, in a window run by the steps `script`
// makes; the steps may look at the rig.
struct Rig : editor_testing::EditorScriptRun {
  explicit Rig(const std::function<std::vector<DialogStep>(Rig&)>& script) {
    std::vector<DialogStep> steps = script(*this);
    // The new module is unsaved: Quit's question is answered No.
    steps.push_back(answerNext(MessageAnswer::No));
    runNewModule(std::move(steps), {40, 40});
  }
  EditorState& state() { return editor->state; }
};

TEST(EditorZoom, TheMenuAndTheKeysStepThroughOneTwoAndThreeTimes) {
  std::vector<int> factors;
  std::vector<std::pair<bool, bool>> grayed;  // zoom, unzoom
  const auto note = onWindow([&](EditorWindow& w) {
    factors.push_back(w.zoom().factor);
    grayed.emplace_back(w.menuItem(CMD_EDITOR_ZOOM_MAP).grayed, w.menuItem(CMD_EDITOR_UNZOOM_MAP).grayed);
  });
  const KeyEvent ctrlPlus{vk::OEM_PLUS, false, true}, ctrlPadPlus{vk::ADD, false, true};
  const KeyEvent ctrlMinus{vk::OEM_MINUS, false, true}, ctrlPadMinus{vk::SUBTRACT, false, true};
  Rig rig([&](Rig&) {
    return std::vector<DialogStep>{step::Resize{CLIENT_1X}, note, step::Key{ctrlPlus}, note, step::Key{ctrlPadPlus},
                                   note, step::Key{ctrlPlus}, note, step::Key{ctrlMinus}, note,
                                   step::Menu{CMD_EDITOR_UNZOOM_MAP}, note, step::Key{ctrlPadMinus}, note,
                                   step::Menu{CMD_EDITOR_ZOOM_MAP}, note,
                                   // Without Ctrl the key is nobody's.
                                   step::Key{KeyEvent{vk::OEM_PLUS, false, false}}, note};
  });
  EXPECT_EQ(factors, (std::vector<int>{1, 2, 3, 3, 2, 1, 1, 2, 2}));
  ASSERT_EQ(grayed.size(), factors.size());
  EXPECT_EQ(grayed[0], std::make_pair(false, true));
  EXPECT_EQ(grayed[1], std::make_pair(false, false));
  EXPECT_EQ(grayed[2], std::make_pair(true, false));
  EXPECT_EQ(grayed[5], std::make_pair(false, true));
  EXPECT_EQ(rig.host->scriptProblems(), 0);
}

TEST(EditorZoom, ZoomingFitsTheViewToWhatIsShownAndKeepsTheMiddleHex) {
  struct View {
    int cols, rows, midCol, midRow;
  };
  std::vector<View> views;
  Rig rig([&](Rig& r) {
    const auto note = onWindow([&](EditorWindow&) {
      const EditorState& s = r.state();
      views.push_back({s.visibleCols, s.visibleRows, s.scrollCol + s.visibleCols / 2, s.scrollRow + s.visibleRows / 2});
    });
    std::vector<DialogStep> steps{step::Resize{CLIENT_1X}};
    for (int i = 0; i < 8; ++i) steps.push_back(step::Key{{vk::RIGHT}});
    for (int i = 0; i < 4; ++i) steps.push_back(step::Key{{vk::DOWN}});
    for (const DialogStep& s : {DialogStep{note}, DialogStep{step::Menu{CMD_EDITOR_ZOOM_MAP}}, DialogStep{note},
                                DialogStep{step::Menu{CMD_EDITOR_ZOOM_MAP}}, DialogStep{note}})
      steps.push_back(s);
    return steps;
  });
  ASSERT_EQ(views.size(), 3u);
  // 22 x 26 hexes at 1 x; 11 x 12 (even) at 2 x; 7 x 8 at 3 x.
  EXPECT_EQ(views[0].cols, (CLIENT_1X.width - MAP_LEFT) / 24);
  for (size_t i = 1; i < views.size(); ++i) {
    const int f = static_cast<int>(i) + 1;
    EXPECT_EQ(views[i].cols, (CLIENT_1X.width - MAP_LEFT + f - 1) / f / 24) << f;
    EXPECT_NEAR(views[i].midCol, views[0].midCol, 1) << f;
    EXPECT_NEAR(views[i].midRow, views[0].midRow, 2) << f;
  }
  EXPECT_EQ(rig.host->scriptProblems(), 0);
}

TEST(EditorZoom, TheTwoTimesPictureIsTheOneTimesPictureScaledPixelForPixel) {
  // The same hex selected in both, so the outline is part of the picture.
  const Point hex{MAP_LEFT + 60, MAP_TOP + 40};
  Surface one;
  Rig a([&](Rig&) {
    return std::vector<DialogStep>{step::Resize{CLIENT_1X}, mouseStep(MouseEvent::Kind::Down, hex),
                                   mouseStep(MouseEvent::Kind::Up, hex),
                                   onWindow([&](EditorWindow& w) { one = w.surface(); })};
  });
  Surface two;
  ClientZoom zoom;
  Rig b([&](Rig&) {
    std::vector<DialogStep> steps{step::Resize{CLIENT_2X}};
    zoomInAtTheCorner(steps);
    for (const DialogStep& s :
         {DialogStep{mouseStep(MouseEvent::Kind::Down, at2x(hex))}, DialogStep{mouseStep(MouseEvent::Kind::Up, at2x(hex))},
          DialogStep{onWindow([&](EditorWindow& w) {
            zoom = w.zoom();
            two = shownClient(w.surface(), zoom);
          })}})
      steps.push_back(s);
    return steps;
  });
  ASSERT_EQ(zoom.factor, 2);
  ASSERT_EQ(two.size(), CLIENT_2X);
  ASSERT_EQ(one.size(), CLIENT_1X);
  EXPECT_EQ(a.state().visibleCols, b.state().visibleCols);
  EXPECT_EQ(a.state().visibleRows, b.state().visibleRows);
  EXPECT_EQ(a.state().selCol, b.state().selCol);
  EXPECT_EQ(a.state().selRow, b.state().selRow);

  int differing = 0;
  for (int y = MAP_TOP; y < CLIENT_2X.height; ++y)
    for (int x = MAP_LEFT; x < CLIENT_2X.width; ++x) {
      const Point p = zoom.toSurface({x, y});
      differing += two.pixel(x, y) != one.pixel(p.x, p.y);
    }
  EXPECT_EQ(differing, 0);
  // The overview, the colour display and the magnified hex are shown as they are.
  for (int y = 0; y < CLIENT_1X.height; ++y)
    for (int x = 0; x < MAP_LEFT; ++x) differing += two.pixel(x, y) != one.pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(a.host->scriptProblems() + b.host->scriptProblems(), 0);
}

TEST(EditorZoom, AtTwoTimesAClickAtTwiceTheOneTimesPixelEditsTheSameHex) {
  // Pixels across the band edges: rows are 18 pixels, columns 24 shifted by 12 on odd rows.
  const std::vector<Point> pixels = {
      {MAP_LEFT + 1, MAP_TOP + 1},   {MAP_LEFT + 23, MAP_TOP + 17},
      {MAP_LEFT + 24, MAP_TOP + 18}, {MAP_LEFT + 11, MAP_TOP + 18},
      {MAP_LEFT + 12, MAP_TOP + 35}, {MAP_LEFT + 200, MAP_TOP + 150},
      {MAP_LEFT + 35, MAP_TOP + 36}, {CLIENT_1X.width - 1, CLIENT_1X.height - 1},
  };
  // The magnified hex is not zoomed: a right click there paints the same pixel of the
  // last selected hex.
  const Point magnified{MAGNIFIED.x + MAGNIFY * 13 + 2, MAGNIFIED.y + MAGNIFY * 13 + 2};
  struct Outcome {
    std::vector<std::pair<int, int>> selected;
    std::vector<uint8_t> sheet;
  };
  auto run = [&](Size client, bool zoomed, const std::function<Point(Point)>& where, Point extra) {
    Outcome out;
    Rig rig([&](Rig& r) {
      std::vector<DialogStep> steps = {step::Resize{client}};
      if (zoomed) zoomInAtTheCorner(steps);
      for (const Point& p : pixels) {
        const Point shown = where(p);
        steps.push_back(mouseStep(MouseEvent::Kind::Down, {shown.x + extra.x, shown.y + extra.y}));
        steps.push_back(mouseStep(MouseEvent::Kind::Up, {shown.x + extra.x, shown.y + extra.y}));
        steps.push_back(onWindow([&](EditorWindow&) { out.selected.emplace_back(r.state().selCol, r.state().selRow); }));
      }
      steps.push_back(mouseStep(MouseEvent::Kind::Down, magnified, MouseButton::Right));
      steps.push_back(mouseStep(MouseEvent::Kind::Up, magnified, MouseButton::Right));
      return steps;
    });
    out.sheet = rig.editor->sheet.image().pixels;
    EXPECT_EQ(rig.host->scriptProblems(), 0);
    return out;
  };
  const Outcome one = run(CLIENT_1X, false, [](Point p) { return p; }, {0, 0});
  // Any of the four shown pixels of a 1 x pixel is that pixel.
  for (const Point extra : {Point{0, 0}, Point{1, 1}}) {
    const Outcome two = run(CLIENT_2X, true, at2x, extra);
    EXPECT_EQ(one.selected, two.selected);
    EXPECT_TRUE(one.sheet == two.sheet);
  }
  // The hexes differ and the paint took, so the comparison means something.
  EXPECT_NE(one.selected.front(), one.selected.back());
  Rig untouched([](Rig&) { return std::vector<DialogStep>{}; });
  EXPECT_FALSE(untouched.editor->sheet.image().pixels == one.sheet);
}

}  // namespace
}  // namespace brx
