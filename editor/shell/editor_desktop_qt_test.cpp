// The editor's window on the Qt backend (offscreen): the zoomed map shown scaled with the
// mouse on it, and the window remembered between runs.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "editor/core/editor.h"
#include "editor/core/new_module.h"
#include "editor/shell/editor_window.h"
#include "editor/test_support/temp_folder.h"
#include "platform/qt/qt_host.h"
#include "platform/window_settings.h"
#include "resources/editor_ids.h"

namespace brx {
namespace {

using namespace editor_area;

int argc = 1;
char programName[] = "editor_qt_test";
char* argv[] = {programName, nullptr};

// A new 40 x 40 module in the editor's window; `during` runs once it is on screen.
void runWindow(QtHost& host, Editor& editor, const std::function<void(EditorWindow&)>& during) {
  EditorWindow window(editor);
  host.startTimer(0, [&] {
    during(window);
    if (!window.isEnded()) window.onMenu(CMD_EDITOR_QUIT);
  });
  host.startTimer(20000, [&] { window.endDialog(-1); });
  host.runModal(window);
}

TEST(EditorDesktopQt, TheZoomedMapIsShownScaledTakesTheMouseUnzoomedAndIsRemembered) {
  const editor_testing::TempFolder folder;
  const std::string program = folder.str();
  {
    QtHost host(argc, argv, {program, program + "help/", "BRXEdit"});
    Editor editor(host);
    editor.content = newModuleContent({40, 40, 33, 126});
    editor.sheet = newModuleSheet(editor.content);
    const std::string settings = windowSettingsPath(program, "BRXEdit");

    Surface shown, unzoomed;
    int menuBar = 0;
    Point selected;
    runWindow(host, editor, [&](EditorWindow& w) {
      // A large screen opens a first window at 2 x: from 1 x, Ctrl++ makes it 2 x.
      for (int i = 0; i < ClientZoom::MAX_FACTOR; ++i) w.onMenu(CMD_EDITOR_UNZOOM_MAP);
      w.onKeyDown({vk::OEM_PLUS, false, true});
      // Zooming keeps the middle hex; the arrows take the view back to the corner.
      for (int i = 0; i < 40; ++i) {
        w.onKeyDown({vk::LEFT});
        w.onKeyDown({vk::UP});
      }
      shown = host.grabWindow(w);
      unzoomed = w.surface();
      menuBar = shown.height() - w.surface().height();
      // Hex (2, 2) is under (200, 40) unzoomed; any of the four pixels that show it will do.
      MouseEvent down;
      down.kind = MouseEvent::Kind::Down;
      down.button = MouseButton::Left;
      down.x = MAP_LEFT + 2 * (200 - MAP_LEFT) + 1;
      down.y = MAP_TOP + 2 * (40 - MAP_TOP) + 1;
      host.sendMouse(w, down);
      selected = {editor.state.selCol, editor.state.selRow};
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(selected, (Point{2, 2}));
    // Every shown pixel of the map view is its unzoomed pixel; the left side is as it is.
    int differing = 0;
    for (int y = MAP_TOP; y < unzoomed.height() && y + menuBar < shown.height(); y += 7)
      for (int x = MAP_LEFT; x < unzoomed.width() && x < shown.width(); x += 5)
        differing +=
            shown.pixel(x, y + menuBar) != unzoomed.pixel(MAP_LEFT + (x - MAP_LEFT) / 2, MAP_TOP + (y - MAP_TOP) / 2);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 144; ++x) differing += shown.pixel(x, y + menuBar) != unzoomed.pixel(x, y);
    EXPECT_EQ(differing, 0);

    const std::optional<WindowSettings> kept = readWindowSettings(settings);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->zoom, 2);
    EXPECT_FALSE(kept->geometry.empty());
    int zoomNextTime = 0;
    bool unzoomGrayed = true;
    runWindow(host, editor, [&](EditorWindow& w) {
      zoomNextTime = w.zoom().factor;
      unzoomGrayed = w.menuItem(CMD_EDITOR_UNZOOM_MAP).grayed;
    });
    EXPECT_EQ(zoomNextTime, 2);
    EXPECT_FALSE(unzoomGrayed);
  }
}

}  // namespace
}  // namespace brx
