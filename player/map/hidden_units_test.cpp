#include "player/map/hidden_units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/keys.h"
#include "player/map/stacks.h"
#include "player/map/unit_test_rig.h"
#include "player/core/player_slots.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "resources/player_ids.h"

namespace brx {
namespace {

using testing::SHEET_MAP;
using testing::SHEET_MARKER;
using testing::SHEET_UNIT_1;
using testing::SHEET_UNIT_2;
using testing::UnitRig;
using Bytes = std::vector<uint8_t>;
using Units = std::vector<int>;

constexpr int GAME_MASTER = 0;
constexpr int HIDER = 1;
constexpr int OTHER = 2;

// A game master in slot 0 and players in slots 1 and 2, every position initialised.
void setUpPlayers(Players& players) {
  players.slots[0].role = PlayerRole::GameMaster;
  players.slots[1].role = PlayerRole::Player;
  players.slots[2].role = PlayerRole::Player;
  players.setupStage = SETUP_DONE;
}

std::string slotText(const std::string& name, char state = ' ') {
  std::string t = name;
  t.resize(13, ' ');
  return t + state + ' ';
}

TEST(HiddenUnitRules, SetHiddenByKeepsTheReplaysHighNibble) {
  UnitRecord u;
  u.visibility = 0x5F;
  setHiddenBy(u, 3);
  EXPECT_EQ(u.visibility, 0x53);
  setHiddenBy(u, VISIBLE_TO_ALL);
  EXPECT_EQ(u.visibility, 0x5F);
}

class HiddenUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUpPlayers(rig.player.players);
    rig.s().viewer = HIDER;
    for (int n = 1; n <= 7; ++n) rig.unit(n).stepValue[0][0] = static_cast<uint8_t>(n);
    // The middle unit of three hidden by slot 1.
    rig.stack(3, 3, {2, 5, 3});
    hide(5, HIDER);
    // A hidden top over a visible unit; a hex holding only a hidden unit; a unit hidden by
    // the game master himself.
    rig.stack(5, 3, {1, 4});
    hide(1, HIDER);
    rig.stack(7, 3, {6});
    hide(6, HIDER);
    rig.stack(5, 5, {7});
    hide(7, GAME_MASTER);
  }

  void hide(int unit, int slot) { setHiddenBy(rig.unit(unit), slot); }
  void menu(int id) { EXPECT_TRUE(rig.commands.handleMenu(id)) << id; }
  bool grayed(int id) { return rig.window.menuItem(id).grayed; }
  std::vector<std::string> slotTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) texts.push_back(rig.window.text(stackSlotId(i)));
    return texts;
  }
  Point counterAt(int col, int row) {
    const Point corner = rig.map.geometry().screenCorner(col, row);
    return {corner.x + 2, corner.y + 4};
  }
  Colour counterPixel(int col, int row) {
    const Point p = counterAt(col, row);
    return rig.window.surface().pixel(p.x + 9, p.y + 8);
  }
  // A pixel of the stack marker that the counter over it leaves free.
  bool markerShown(int col, int row) {
    const Point p = counterAt(col, row);
    return rig.window.surface().pixel(p.x + 20, p.y + 17) == SHEET_MARKER;
  }

  UnitRig rig;
};

TEST_F(HiddenUnitsTest, EachViewerSeesWhatTheRuleAllows) {
  const std::vector<std::string> all = {slotText("Unit 2"), slotText("Unit 5", 'H'), slotText("Unit 3"), "", "", ""};
  const std::vector<std::string> without = {slotText("Unit 2"), slotText("Unit 3"), "", "", "", ""};
  const struct {
    const char* who;
    int viewer;
    bool seesOwn;         // the units hidden by slot 1
    bool seesGameMaster;  // the unit hidden by the game master
  } cases[] = {
      {"the player who hid them", HIDER, true, false},
      {"another player", OTHER, false, false},
      {"the game master", GAME_MASTER, true, true},
      {"an observer", OBSERVER, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    rig.s().viewer = c.viewer;
    rig.map.repaint();
    rig.s().stackScroll = 1;
    rig.movement.showStack(rig.m().cell(3, 3).stackHead);
    EXPECT_EQ(slotTexts(), c.seesOwn ? all : without);
    EXPECT_EQ(rig.window.text(ID_UNIT_COUNT), c.seesOwn ? "3 units" : "2 units");
    EXPECT_EQ(rig.window.text(ID_VALUE_TOTAL_1), c.seesOwn ? "10" : "5");  // value 1 totals
    EXPECT_TRUE(markerShown(3, 3));

    // The top counter is the first unit this viewer sees, with a marker only over a second.
    EXPECT_EQ(counterPixel(5, 3), c.seesOwn ? SHEET_UNIT_1 : SHEET_UNIT_2);
    EXPECT_EQ(markerShown(5, 3), c.seesOwn);
    // A stack with nothing visible is drawn as an empty hex.
    EXPECT_EQ(counterPixel(7, 3), c.seesOwn ? SHEET_UNIT_2 : SHEET_MAP);
    EXPECT_FALSE(markerShown(7, 3));
    EXPECT_EQ(counterPixel(5, 5), c.seesGameMaster ? SHEET_UNIT_2 : SHEET_MAP);
  }
}

TEST_F(HiddenUnitsTest, LiftingLeavesTheUnitsTheViewerCannotSeeInTheHex) {
  rig.s().viewer = OTHER;
  rig.doubleClick(3, 3);
  EXPECT_EQ(rig.carried(), (Units{2, 3}));
  EXPECT_EQ(rig.stackOf(3, 3), (Units{5}));
  rig.doubleClick(4, 4);
  EXPECT_EQ(rig.stackOf(4, 4), (Units{2, 3}));
  EXPECT_EQ(rig.stackOf(3, 3), (Units{5}));
  EXPECT_EQ(counterPixel(3, 3), SHEET_MAP);

  // The player who hid it still sees it alone in its hex.
  rig.s().viewer = HIDER;
  rig.map.repaint();
  EXPECT_EQ(counterPixel(3, 3), SHEET_UNIT_2);
  EXPECT_FALSE(markerShown(3, 3));

  // The game master lifts everything, whoever hid it.
  rig.s().viewer = GAME_MASTER;
  rig.doubleClick(5, 3);
  EXPECT_EQ(rig.carried(), (Units{1, 4}));
  EXPECT_EQ(rig.stackOf(5, 3), Units{});
}

TEST_F(HiddenUnitsTest, HideAndUnhideFollowTheMoveStartAndKeepTheHighNibble) {
  rig.unit(3).visibility = 0x5F;
  rig.doubleClick(3, 3);  // the hider lifts all three
  ASSERT_EQ(rig.carried(), (Units{2, 5, 3}));
  menu(CMD_HIDE_UNITS);
  for (const int n : {2, 5}) EXPECT_EQ(rig.unit(n).visibility, 0xF0 | HIDER) << n;
  EXPECT_EQ(rig.unit(3).visibility, 0x50 | HIDER);
  // The stack list shows the carried list with its marks, the counter is at the mouse.
  EXPECT_TRUE(rig.movement.showsCarriedList());
  EXPECT_EQ(slotTexts()[2], slotText("Unit 3", 'H'));
  EXPECT_TRUE(rig.movement.carriedCounterDrawn());

  menu(CMD_UNHIDE_UNITS);
  for (const int n : {2, 5}) EXPECT_EQ(rig.unit(n).visibility, 0xFF) << n;
  EXPECT_EQ(rig.unit(3).visibility, 0x5F);
  EXPECT_EQ(slotTexts()[1], slotText("Unit 5"));
  rig.movement.mapDoubleClick();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 5, 0, 3, 0xFF, 0xF7, 3, 3, 3, 3,  //
                                 0xFF, 0xDF, HIDER, 0, 0xFF, 0xDE, 0xFF, 0xF8}));
  EXPECT_FALSE(rig.s().savedFlag);

  // Revealed, they are there for everybody.
  rig.s().viewer = OBSERVER;
  rig.map.repaint();
  rig.movement.showStack(rig.m().cell(3, 3).stackHead);
  EXPECT_EQ(rig.window.text(ID_UNIT_COUNT), "3 units");
}

TEST_F(HiddenUnitsTest, AfterTheMoveIsRecordedHidingWritesOnlyItsMarker) {
  rig.s().viewer = OTHER;
  rig.doubleClick(3, 3);
  rig.click(4, 3);
  menu(CMD_HIDE_UNITS);
  EXPECT_EQ(rig.unit(2).hiddenBy(), OTHER);
  rig.click(4, 4);
  rig.movement.mapDoubleClick();
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0xFF, 0xF7, 3, 3, 4, 3,  //
                                 0xFF, 0xDF, OTHER, 0, 4, 4, 0xFF, 0xF8}));
  // The player who first hid the middle unit no longer sees the units hidden now.
  rig.s().viewer = HIDER;
  rig.movement.showStack(rig.m().cell(4, 4).stackHead);
  EXPECT_EQ(rig.window.text(ID_UNIT_COUNT), "0 units");
}

TEST(HiddenUnitCommands, RefusedWithoutCarriedUnitsAnIdentifiedPlayerOrMovementMode) {
  struct Case {
    const char* why;
    std::function<void(UnitRig&)> setUp;
    bool lift;
  } cases[] = {
      {"nothing carried", [](UnitRig&) {}, false},
      {"an observer", [](UnitRig& r) { r.s().viewer = OBSERVER; }, true},
      {"setup not complete", [](UnitRig& r) { r.player.players.setupStage = 3; }, true},
      {"players never used", [](UnitRig& r) { r.player.players.setupStage = SETUP_NOT_USED; }, true},
      {"combat mode", [](UnitRig& r) { r.s().phase = Phase::Combat; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    UnitRig r;
    setUpPlayers(r.player.players);
    r.s().viewer = HIDER;
    r.stack(3, 3, {2, 3});
    if (c.lift) r.doubleClick(3, 3);
    c.setUp(r);
    EXPECT_FALSE(canChangeHiding(r.player));
    EXPECT_TRUE(r.commands.handleMenu(CMD_HIDE_UNITS));
    EXPECT_TRUE(r.commands.handleMenu(CMD_UNHIDE_UNITS));
    for (const int n : {2, 3}) EXPECT_EQ(r.unit(n).visibility, 0xFF) << n;
    // Not even the pending MoveStart is written; no box is shown.
    EXPECT_FALSE(std::filesystem::exists(r.movement.recorder().path()));
    EXPECT_TRUE(r.host.messageBoxes().empty());
  }
}

// The keys and the menu of the real window reach the commands.
TEST(HiddenUnitsWindow, KeysAndMenuOfTheMainWindowHideAndReveal) {
  UnitRig base;  // only for its module and folder
  Player& p = base.player;
  MainWindow window(p);
  const Point at = base.centre(3, 3);
  auto mouse = [](MouseEvent::Kind kind, Point where) { return step::Mouse{testing::mouseAt(kind, where)}; };
  auto check = [](std::function<void()> fn) { return step::Call{[fn = std::move(fn)](Dialog&) { fn(); }}; };
  const std::vector<DialogStep> doubleClick = {
      mouse(MouseEvent::Kind::Move, at), mouse(MouseEvent::Kind::Down, at), mouse(MouseEvent::Kind::Up, at),
      mouse(MouseEvent::Kind::DoubleClick, at), mouse(MouseEvent::Kind::Up, at)};
  // Opening the window clears the players, as a new game does: they are set up after it.
  std::vector<DialogStep> steps = {step::Paint{}, check([&] {
                                     setUpPlayers(p.players);
                                     p.state.viewer = HIDER;
                                     base.stack(3, 3, {2, 3});
                                   })};
  steps.insert(steps.end(), doubleClick.begin(), doubleClick.end());
  steps.push_back(step::Key{KeyEvent{'C'}});
  steps.push_back(check([&] { EXPECT_EQ(p.module.unit(3).hiddenBy(), HIDER); }));
  steps.push_back(step::Menu{CMD_UNHIDE_UNITS});
  steps.push_back(check([&] { EXPECT_EQ(p.module.unit(3).hiddenBy(), VISIBLE_TO_ALL); }));
  steps.push_back(step::Menu{CMD_HIDE_UNITS});
  steps.insert(steps.end(), doubleClick.begin(), doubleClick.end());
  // An observer's key reaches nothing.
  steps.push_back(check([&] { p.state.viewer = OBSERVER; }));
  steps.insert(steps.end(), doubleClick.begin(), doubleClick.end());
  steps.push_back(check([&] { EXPECT_EQ(listUnits(p.module, p.state.carriedHead), Units{}); }));
  steps.push_back(step::Key{KeyEvent{'D'}});
  steps.push_back(check([&] { p.state.savedFlag = true; }));
  steps.push_back(step::Menu{CMD_QUIT});
  testing::runMainWindow(base.host, window, std::move(steps));
  EXPECT_EQ(base.host.scriptProblems(), 0);
  for (const int n : {2, 3}) EXPECT_EQ(p.module.unit(n).hiddenBy(), HIDER) << n;
  EXPECT_EQ(base.record(), (Bytes{0xFF, 0xF1, 0, 2, 0, 3, 0xFF, 0xF7, 3, 3, 3, 3,  //
                                  0xFF, 0xDF, HIDER, 0, 0xFF, 0xDE, 0xFF, 0xDF, HIDER, 0,
                                  3, 3, 0xFF, 0xF8}));  // the double-click's own click
}

}  // namespace
}  // namespace brx
