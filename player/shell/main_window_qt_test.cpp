// The real main window on the Qt backend (offscreen): what it shows on screen.

#include <gtest/gtest.h>

#include <string>

#include "common/module_file.h"
#include "platform/qt/qt_host.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "resources/player_ids.h"

namespace brx {
namespace {

using testing::SHEET_FRAME;
using testing::SHEET_MAP;
using testing::SHEET_OVERVIEW;
using testing::SHEET_UNIT_1;
using testing::TempFolder;
using testing::TestModule;

using testing::hexCentre;
using testing::mouseAt;

TEST(MainWindowQt, ShowsTheMapTheOverviewFrameAndTheOutline) {
  TempFolder folder;
  TestModule module;
  module.columns = 40;
  module.rows = 40;
  const std::string path = module.write(folder.str(), "test.kzf");

  static int argc = 1;
  static char name[] = "shell_qt_test";
  static char* argv[] = {name, nullptr};
  QtHost host(argc, argv, {folder.str(), folder.str() + "help/", "BRX2"});

  Player player(host);
  ASSERT_TRUE(testing::openTestModule(player, path, folder.str()));

  MainWindow window(player);
  Surface opened, clicked;
  int menuBar = -1;
  host.startTimer(0, [&] {
    opened = host.grabWindow(window);
    // The grab holds the menu bar above the client area.
    menuBar = opened.height() - window.surface().height();
    window.onMouse(mouseAt(MouseEvent::Kind::Move, hexCentre(2, 2)));
    window.onMouse(mouseAt(MouseEvent::Kind::Down, hexCentre(2, 2)));
    clicked = host.grabWindow(window);
    window.onMenu(CMD_QUIT);
  });
  // Whatever happens above, the test does not hang.
  host.startTimer(20000, [&] { window.endDialog(-1); });
  host.runModal(window);

  ASSERT_EQ(window.result(), ID_CANCEL);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.width(), window.surface().width());
  ASSERT_GT(menuBar, 0);
  auto at = [&](const Surface& s, int x, int y) { return s.pixel(x, y + menuBar); };
  // The counter of (1, 1), the map, the overview and its frame.
  EXPECT_EQ(at(opened, 180, 28), SHEET_UNIT_1);
  EXPECT_EQ(at(opened, 300, 200), SHEET_MAP);
  EXPECT_EQ(at(opened, 15, 0), SHEET_FRAME);
  EXPECT_EQ(at(opened, 30, 10), SHEET_FRAME);
  EXPECT_EQ(at(opened, 15, 10), SHEET_OVERVIEW);
  // The yellow outline of hex (2, 2): its top vertex at (196, 36).
  EXPECT_EQ(at(opened, 196, 36), SHEET_MAP);
  EXPECT_EQ(at(clicked, 196, 36), colours::yellow);
  EXPECT_EQ(window.text(ID_HEX_NAME), "Hex 2.2");
}

}  // namespace
}  // namespace brx
