/*
 * Plays scripted mouse input into a MainWindow on a headless host and compares what is left
 * behind: the playback record, the unit positions and whether units are still carried. Each run
 * goes through play(), which builds its own folder, module, player and window, so one run's moves
 * can't affect the next. The results are read by a step added after the caller's, while the window
 * is still open, and Quit follows it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

// Unit 1's counter in hex (1, 1), where the test module stacks every unit, and a hex far off.
const Point STACK = testing::hexCentre(1, 1);
constexpr Point FAR_OFF{300, 200};
constexpr Point BETWEEN{240, 110};

// A press or double-click counts as held whatever is passed. For moves the flag decides the
// outcome: dragMove() forgets the press at the first move without the left button held.
MouseEvent mouse(MouseEvent::Kind kind, Point at, bool held = false) {
  return testing::mouseAt(kind, at, held || kind == MouseEvent::Kind::Down || kind == MouseEvent::Kind::DoubleClick);
}
step::Mouse down(Point p) { return {mouse(MouseEvent::Kind::Down, p)}; }
step::Mouse up(Point p) { return {mouse(MouseEvent::Kind::Up, p)}; }
step::Mouse doubleClick(Point p) { return {mouse(MouseEvent::Kind::DoubleClick, p)}; }
step::Mouse move(Point p, bool held) { return {mouse(MouseEvent::Kind::Move, p, held)}; }

struct Outcome {
  std::vector<uint8_t> record;
  std::vector<std::pair<int, int>> places;
  bool carrying = false;
};

// Runs the mouse steps on a fresh window over the 40 x 40 test module.
Outcome play(std::vector<DialogStep> steps) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  TestModule module;
  module.columns = 40;
  module.rows = 40;
  Player player(host);
  testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str());
  MainWindow window(player);
  Outcome out;
  steps.push_back(step::Call{[&](Dialog&) {
    out.record = readFile(playbackPath(player)).value_or(std::vector<uint8_t>{});
    out.carrying = player.state.carriedHead != 0;
    for (int n = 1; n <= player.module.unitCount; ++n)
      out.places.emplace_back(player.module.unit(n).posCol, player.module.unit(n).posRow);
    // Lets requestClose() end the window without its quit question, which the steps don't answer.
    player.state.savedFlag = true;
  }});
  steps.push_back(step::Menu{CMD_QUIT});
  testing::runMainWindow(host, window, std::move(steps));
  EXPECT_EQ(host.scriptProblems(), 0);
  return out;
}

TEST(DragToMove, ADragMakesTheSameRecordsAsLiftCarryAndPutDown) {
  const Outcome lifted = play({move(STACK, false), down(STACK), up(STACK), doubleClick(STACK), up(STACK),
                               move(BETWEEN, false), move(FAR_OFF, false), down(FAR_OFF), up(FAR_OFF),
                               doubleClick(FAR_OFF), up(FAR_OFF)});
  // The first held move stays on the pressed hex and lifts nothing. The move to BETWEEN lifts the
  // stack, and the release runs the click and double-click that put it down.
  const Outcome dragged = play({move(STACK, false), down(STACK), move({STACK.x + 2, STACK.y + 1}, true),
                                move(BETWEEN, true), move(FAR_OFF, true), up(FAR_OFF)});
  ASSERT_FALSE(lifted.carrying);
  EXPECT_FALSE(dragged.carrying);
  EXPECT_EQ(dragged.record, lifted.record);
  EXPECT_EQ(dragged.places, lifted.places);
  // The stack did move.
  EXPECT_NE(lifted.places.front(), std::make_pair(1, 1));
  // Two empty records would also compare equal, and play() turns an unreadable playback file into
  // an empty one.
  EXPECT_FALSE(lifted.record.empty());
}

TEST(DragToMove, APressAndReleaseOnTheSameHexStaysAClick) {
  const Outcome clicked = play({move(STACK, false), down(STACK), up(STACK)});
  const Outcome wobbled =
      play({move(STACK, false), down(STACK), move({STACK.x + 3, STACK.y + 2}, true), up({STACK.x + 3, STACK.y + 2})});
  EXPECT_FALSE(wobbled.carrying);
  EXPECT_EQ(wobbled.record, clicked.record);
  EXPECT_EQ(wobbled.places, clicked.places);
  EXPECT_EQ(wobbled.places.front(), std::make_pair(1, 1));
}

// With the release outside the map view, dragRelease() puts nothing down, and carried units keep
// their old position, here (1, 1).
TEST(DragToMove, ReleasedOverThePanelTheUnitsStayCarried) {
  const Outcome out = play({move(STACK, false), down(STACK), move(FAR_OFF, true), move({60, 300}, true), up({60, 300})});
  EXPECT_TRUE(out.carrying);
  EXPECT_EQ(out.places.front(), std::make_pair(1, 1));
}

}  // namespace
}  // namespace brx
