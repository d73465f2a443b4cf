// The desktop side of the player on the Qt backend (offscreen): the clipboard, the zoomed
// map with the mouse on it, and the window remembered between runs.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/window_settings.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/savegame/text_save.h"
#include "player/shell/main_window.h"
#include "resources/player_ids.h"

#include "platform/qt/qt_host.h"

namespace brx {
namespace {

using testing::SHEET_MAP;
using testing::SHEET_UNIT_1;
using testing::TempFolder;
using testing::TestModule;

int argc = 1;
char programName[] = "shell_qt_test";
char* argv[] = {programName, nullptr};

// Runs a main window over a 40 x 40 module; `during` runs once it is on screen.
void runWindow(QtHost& host, Player& player, const std::function<void(MainWindow&)>& during) {
  MainWindow window(player);
  host.startTimer(0, [&] {
    during(window);
    if (!window.isEnded()) window.onMenu(CMD_QUIT);
  });
  host.startTimer(20000, [&] { window.endDialog(-1); });
  host.runModal(window);
}

TEST(DesktopQt, AMoveGoesThroughTheClipboardAndComesBackTheSameGame) {
  TempFolder folder;
  TestModule module;
  QtHost host(argc, argv, {folder.str(), folder.str() + "help/", "BRX2"});
  Player player(host);
  ASSERT_TRUE(testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str()));

  std::string clipboard;
  int stepAfterLoad = -1;
  runWindow(host, player, [&](MainWindow& w) {
    // Players not used, so the load asks nobody.
    player.players.setupStage = SETUP_NOT_USED;
    player.module.unit(1).step = 2;
    w.onMenu(CMD_COPY_MOVE_AS_TEXT);
    clipboard = host.clipboardText();
    // Another position in its place, then the clipboard's back.
    player.module.unit(1).step = 4;
    w.onMenu(CMD_LOAD_FROM_CLIPBOARD);
    stepAfterLoad = player.module.unit(1).step;
  });
  EXPECT_EQ(clipboard.rfind(TEXT_SAVE_START, 0), 0u);
  EXPECT_EQ(stepAfterLoad, 2);
}

TEST(DesktopQt, TheZoomedMapIsShownScaledTakesTheMouseUnzoomedAndIsRemembered) {
  TempFolder folder;
  TestModule module;
  module.columns = 40;
  module.rows = 40;
  const std::string path = module.write(folder.str(), "test.kzf");
  QtHost host(argc, argv, {folder.str(), folder.str() + "help/", "BRX2"});
  const std::string settings = windowSettingsPath(folder.str(), "BRX2");

  Player player(host);
  ASSERT_TRUE(testing::openTestModule(player, path, folder.str()));
  Surface shown;
  int menuBar = 0;
  std::string hexName;
  runWindow(host, player, [&](MainWindow& w) {
    w.onKeyDown({vk::OEM_PLUS, false, true});
    player.state.scrollCol = 0;
    player.state.scrollRow = 0;
    w.redrawMap();
    shown = host.grabWindow(w);
    menuBar = shown.height() - w.surface().height();
    // Hex (2, 2) is under (196, 45) unzoomed; any of the four pixels that show it will do.
    MouseEvent move;
    move.x = MAP_VIEW_LEFT + 2 * (196 - MAP_VIEW_LEFT) + 1;
    move.y = MAP_VIEW_TOP + 2 * (45 - MAP_VIEW_TOP) + 1;
    host.sendMouse(w, move);
    hexName = w.text(ID_HEX_NAME);
  });
  ASSERT_FALSE(shown.empty());
  auto at = [&](int x, int y) { return shown.pixel(x, y + menuBar); };
  EXPECT_EQ(at(MAP_VIEW_LEFT + 2 * (180 - MAP_VIEW_LEFT), MAP_VIEW_TOP + 2 * (28 - MAP_VIEW_TOP)), SHEET_UNIT_1);
  EXPECT_EQ(at(MAP_VIEW_LEFT + 2 * (180 - MAP_VIEW_LEFT) + 1, MAP_VIEW_TOP + 2 * (28 - MAP_VIEW_TOP) + 1), SHEET_UNIT_1);
  EXPECT_EQ(at(MAP_VIEW_LEFT + 2 * (300 - MAP_VIEW_LEFT), MAP_VIEW_TOP + 2 * (200 - MAP_VIEW_TOP)), SHEET_MAP);
  EXPECT_EQ(hexName, "Hex 2.2");

  const std::optional<WindowSettings> kept = readWindowSettings(settings);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->zoom, 2);
  EXPECT_FALSE(kept->geometry.empty());
  int zoomNextTime = 0;
  bool zoomGrayed = true;
  runWindow(host, player, [&](MainWindow& w) {
    zoomNextTime = w.zoom().factor;
    zoomGrayed = w.menuItem(CMD_UNZOOM_MAP).grayed;
  });
  EXPECT_EQ(zoomNextTime, 2);
  EXPECT_FALSE(zoomGrayed);
}

}  // namespace
}  // namespace brx
