/*
 * Runs the real main window on a headless host and checks what it shows, records and changes. A
 * test hands a list of scripted steps to run(): keys, clicks and menu picks, with check() steps
 * between them that look at the window and the player while the window is still open. What the
 * host noted, such as message boxes, dialogs opened and script problems, is read after run()
 * returns. The scripts end with CMD_QUIT or Close, because the window has to be ended by its own
 * script. The last test needs no window and measures the dialog template alone.
 */
#include "player/shell/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/preferences.h"
#include "player/core/player_test_support.h"
#include "player/playback/playback_test_support.h"
#include "player/shell/shell_test_support.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_main_window.h"
#include "resources/player_messages.h"
#include "resources/replay_dialogs.h"

namespace brx {
namespace {

using testing::SHEET_FRAME;
using testing::SHEET_MAP;
using testing::SHEET_MARKER;
using testing::SHEET_OVERVIEW;
using testing::SHEET_UNIT_1;
using testing::TempFolder;
using testing::TestModule;

// The main window, with every command it receives written down.
class RecordingWindow final : public MainWindow {
 public:
  using MainWindow::MainWindow;
  // The id is noted before the base class acts on it, so a command that ends the window is in the
  // list too. Keys that stand for commands also arrive here, which is how the key tests see them.
  void onMenu(int id) override {
    commands.push_back(id);
    MainWindow::onMenu(id);
  }
  // Command ids in order of arrival. It grows over the whole run, so a test that wants the effect
  // of one key clears it first.
  std::vector<int> commands;
};

KeyEvent key(int vk, bool shift = false) { return {vk, shift, false}; }

using testing::hexCentre;
using testing::mouseAt;

step::Mouse move(Point at) { return {mouseAt(MouseEvent::Kind::Move, at)}; }
// Only the press is sent, with no release after it; the window is expected to act on the press.
// Shift is the last argument of mouseAt, after one that stays false here.
step::Mouse click(Point at, bool shift = false) { return {mouseAt(MouseEvent::Kind::Down, at, false, shift)}; }

// A 40 x 40 module, larger than the window's view, loaded as start-up loads it, with every
// prompt switched off; the window runs with the steps given.
class MainWindowTest : public ::testing::Test {
 protected:
  // The members already exist when this body runs, so the window has been constructed on a player
  // without a module. The module is loaded here, before run() opens the window.
  MainWindowTest() {
    module_.columns = 40;
    module_.rows = 40;
    const std::string path = module_.write(folder_.str(), "test.kzf");
    testing::openTestModule(player_, path, folder_.str());
  }

  // The steps are used up by the run. Lambdas in them may refer to locals of the test, since those
  // outlive this call.
  void run(std::vector<DialogStep> steps) {
    testing::runMainWindow(host_, window_, std::move(steps));
  }

  // Turns a plain function into a step and drops the dialog argument, as the tests reach the
  // window through window_. An ASSERT that fails inside such a function leaves only that function;
  // the steps after it still run.
  step::Call check(std::function<void()> fn) {
    return {[fn = std::move(fn)](Dialog&) { fn(); }};
  }

  // The order of these members matters: the host takes the folder's path, the player takes the
  // host and the window takes the player. Destruction runs the other way round, so the window goes
  // first and the folder last.
  TempFolder folder_;
  HeadlessHost host_{folder_.str()};
  TestModule module_;
  Player player_{host_};
  RecordingWindow window_{player_};
};

TEST_F(MainWindowTest, OpeningFillsThePanelTheMenuAndTheMap) {
  // Values that opening must reset. Without them the later checks for OBSERVER and column 0 could
  // pass on values that were there from the start.
  player_.state.viewer = 3;
  player_.state.scrollCol = 7;
  run({step::Menu{CMD_QUIT}});
  const MainWindow& w = window_;

  EXPECT_EQ(w.caption(), "test");
  const char* names[6] = {"Att", "Def", "Mov", "Rng", "Mor", "Sup"};
  // The ids of the value names and totals are used as consecutive numbers, so new ids must not be
  // put between them.
  for (int v = 0; v < 6; ++v) {
    EXPECT_EQ(w.text(ID_VALUE_NAME_1 + v), names[v]);
    EXPECT_EQ(w.text(ID_VALUE_TOTAL_1 + v), "");
    EXPECT_EQ(w.text(stackSlotId(v)), "");
  }
  EXPECT_EQ(w.text(ID_UNIT_COUNT), "");
  EXPECT_EQ(w.text(ID_NUM_COMBATS), "");
  EXPECT_EQ(w.text(ID_COMBAT_STYLE), "");
  EXPECT_EQ(w.text(ID_FORCEPOOL), "Reinforcements");
  EXPECT_EQ(w.items(ID_FORCEPOOL_LIST), (std::vector<std::string>{"Reinforcements", "Eliminated"}));
  EXPECT_EQ(w.selection(ID_FORCEPOOL_LIST), 0);

  // Value items: the value's name and its total mode.
  EXPECT_EQ(w.menuItem(CMD_VALUE_1 + 0).text, "Att\tTotal");
  EXPECT_EQ(w.menuItem(CMD_VALUE_1 + 1).text, "Def\tLowest");
  EXPECT_EQ(w.menuItem(CMD_VALUE_1 + 2).text, "Mov\tHighest");
  EXPECT_EQ(w.menuItem(CMD_VALUE_1 + 3).text, "Rng\tTotal");
  EXPECT_TRUE(w.menuItem(CMD_DEAL_CARD).grayed);
  EXPECT_TRUE(w.menuItem(CMD_VIEW_HAND).grayed);
  EXPECT_EQ(w.menuItem(CMD_STEP_1).text, "Select step 1       \t1");
  // Relies on the six step commands having consecutive ids, as the key test does with CMD_STEP_1 +
  // 2 for the key 3.
  for (int id = CMD_STEP_1; id <= CMD_STEP_6; ++id) EXPECT_TRUE(w.menuItem(id).grayed) << id;
  for (const int id : {CMD_FACING_ON, CMD_FACING_OFF, CMD_FACE_CORNER, CMD_FACE_SIDE, CMD_FACE_LEFT, CMD_FACE_RIGHT,
                       CMD_FLIP_CARRIED_UP, CMD_FLIP_CARRIED_DOWN, CMD_HIDE_UNITS, CMD_UNHIDE_UNITS,
                       CMD_UNZOOM_MAP, CMD_SHOW_ONLY_UNHIDDEN})
    EXPECT_TRUE(w.menuItem(id).grayed) << id;
  // At 1 x the map can only be zoomed in.
  EXPECT_FALSE(w.menuItem(CMD_ZOOM_MAP).grayed);
  EXPECT_FALSE(w.menuItem(CMD_CHANGE_FACING_COLOUR).grayed);
  // The built commands beside them are not grayed.
  for (const int id : {CMD_LOAD, CMD_SAVE_NORMAL, CMD_SAVE_INTERNET, CMD_CHANGE_PASSWORD, CMD_RESET_RECORDER,
                       CMD_ASCII_MOVE, CMD_ASCII_POSITIONS, CMD_ASCII_SORTED_POSITIONS, CMD_ASCII_COMMENTS,
                       CMD_DEFINE_DICE, CMD_REPLAY_MOVE})
    EXPECT_FALSE(w.menuItem(id).grayed) << id;
  EXPECT_EQ(w.menuItem(CMD_SHOW_TERRAIN).text, "Show Terrain\t      T");

  const GameState& s = player_.state;
  EXPECT_EQ(s.viewer, OBSERVER);
  EXPECT_EQ(s.scrollCol, 0);
  EXPECT_EQ(s.phase, Phase::Movement);
  EXPECT_EQ(s.combatStyle, CombatStyle::OneByOne);
  EXPECT_TRUE(s.keyboardShortcutsOn);

  // The first paint: the stack of all units in (1, 1) with its marker, the overview with
  // the frame of the part in view (20 of 40 columns, 22 of 40 rows).
  const Surface& screen = w.surface();
  EXPECT_EQ(screen.pixel(180, 28), SHEET_UNIT_1);
  EXPECT_EQ(screen.pixel(194, 39), SHEET_MARKER);
  EXPECT_EQ(screen.pixel(300, 200), SHEET_MAP);
  // The frame is 31 x 22 pixels with its corner at (0, 0), so its top edge is y = 0, its bottom
  // edge y = 21 and its right edge x = 30. The point (15, 10) is inside it and still shows the
  // overview.
  EXPECT_EQ(screen.pixel(15, 0), SHEET_FRAME);
  EXPECT_EQ(screen.pixel(15, 21), SHEET_FRAME);
  EXPECT_EQ(screen.pixel(30, 10), SHEET_FRAME);
  EXPECT_EQ(screen.pixel(15, 10), SHEET_OVERVIEW);
  EXPECT_EQ(host_.scriptProblems(), 0);
}

TEST_F(MainWindowTest, PromptFourIsShownWhenTheWindowOpens) {
  // Switches this one prompt on again; the fixture leaves the prompts off. Its answer has to be
  // queued before run(), since the prompt comes up while the window is still opening.
  player_.prefs.promptFlags[4] = 1;
  host_.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});
  run({step::Menu{CMD_QUIT}});
  // The prompt is the last opening step, before the window is on screen.
  EXPECT_EQ(host_.dialogsOpened(), (std::vector<int>{DLG_INFORMATION, DLG_MAIN_WINDOW}));
  EXPECT_EQ(host_.scriptProblems(), 0);
}

// One key and the command expected from it. The 0 makes the test expect an empty command list, not
// a command numbered 0.
struct KeyCase {
  int vk;
  int command;  // 0: no command
};

// Each key gets the same four steps: clear the list, press the key, compare, paint. Grayed items
// refuse a menu pick, but the same command given by its key still reaches onMenu().
TEST_F(MainWindowTest, TheKeyTableTurnsKeysIntoCommandsEvenWhileTheirItemsAreGrayed) {
  const std::vector<KeyCase> cases = {
      {'1', CMD_STEP_1},          {'3', CMD_STEP_1 + 2},        {'6', CMD_STEP_6},
      {'B', CMD_FLIP_CARRIED_DOWN}, {'C', CMD_HIDE_UNITS},      {'D', CMD_UNHIDE_UNITS},
      {'F', CMD_FLIP_CARRIED_UP}, {'H', CMD_SHOW_HELD_UNITS},   {vk::ADD, CMD_CHANGE_FACING_COLOUR},
      {vk::OEM_PLUS, CMD_CHANGE_FACING_COLOUR}, {vk::OEM_COMMA, CMD_FACE_LEFT}, {vk::OEM_PERIOD, CMD_FACE_RIGHT},
      {'Z', 0}, {'X', 0}, {'7', 0}, {'0', 0}, {'A', 0}, {vk::NUMPAD0 + 3, 0}, {vk::SPACE, 0}, {vk::F1 + 1, 0},
      {vk::F1 + 2, 0},
  };
  std::vector<DialogStep> steps;
  for (const KeyCase& c : cases) {
    // The painted flag must be set before the key is pressed. Otherwise a flag left clear by the
    // previous key would look like the work of this one.
    steps.push_back(check([this] {
      window_.commands.clear();
      ASSERT_TRUE(window_.map().painted());
    }));
    steps.push_back(step::Key{key(c.vk)});
    steps.push_back(check([this, c] {
      EXPECT_EQ(window_.commands, c.command ? std::vector<int>{c.command} : std::vector<int>{}) << c.vk;
      // Every command clears the painted flag; a key that is none leaves it. The facing
      // colour repaints the window itself.
      EXPECT_EQ(window_.map().painted(), c.command == 0 || c.command == CMD_CHANGE_FACING_COLOUR) << c.vk;
    }));
    // Sets the painted flag again after a command cleared it, so that the next round starts from
    // the same state.
    steps.push_back(step::Paint{});
  }
  // The items themselves cannot be picked while grayed.
  steps.push_back(step::Menu{CMD_STEP_1 + 2});
  steps.push_back(step::Menu{CMD_QUIT});

  // A copy taken before the run, since the steps work on the player's own units.
  std::vector<UnitRecord> before = player_.module.units;
  run(std::move(steps));

  EXPECT_EQ(host_.scriptProblems(), 1);  // the grayed item
  // With nothing carried, none of the unit commands changed a unit.
  for (size_t n = 0; n < before.size(); ++n) {
    EXPECT_EQ(player_.module.units[n].step, before[n].step);
    EXPECT_EQ(player_.module.units[n].facing, before[n].facing);
  }
  // Quitting ends the window with ID_CANCEL, so another result would mean that one of the keys had
  // closed it.
  EXPECT_FALSE(window_.isEnded() && window_.result() != ID_CANCEL);
}

TEST_F(MainWindowTest, EscIsSwallowedAndTerrainKeyToggles) {
  // Starts as true so that the test fails if the step that reads the real value is never reached.
  bool endedByEsc = true;
  run({step::Key{key(vk::ESCAPE)}, check([&] { endedByEsc = window_.isEnded(); }),
       step::Key{key('T')}, check([this] {
         EXPECT_TRUE(player_.state.showTerrain);
         EXPECT_EQ(window_.menuItem(CMD_SHOW_TERRAIN).text, "Show Units\t      T");
         // The map picture without the counter of (1, 1).
         EXPECT_EQ(window_.surface().pixel(180, 28), SHEET_MAP);
       }),
       step::Key{key('T')}, check([this] {
         EXPECT_FALSE(player_.state.showTerrain);
         EXPECT_EQ(window_.menuItem(CMD_SHOW_TERRAIN).text, "Show Terrain\t      T");
         // The counter is back at the very pixel that showed the bare map one key earlier, so the
         // toggle repaints the map in both directions.
         EXPECT_EQ(window_.surface().pixel(180, 28), SHEET_UNIT_1);
       }),
       step::Menu{CMD_QUIT}});
  EXPECT_FALSE(endedByEsc);
}

TEST_F(MainWindowTest, ArrowKeysScrollAndPassOnAtTheEdge) {
  std::vector<int> seen;
  // Packs the position into one number, column * 100 + row: 102 is column 1, row 2.
  auto at = [&] { seen.push_back(player_.state.scrollCol * 100 + player_.state.scrollRow); };
  run({step::Key{key(vk::RIGHT)}, check(at), step::Key{key(vk::DOWN)}, check(at), step::Key{key(vk::LEFT)},
       check(at), step::Key{key(vk::LEFT)}, check(at), step::Key{key(vk::UP)}, check(at), step::Key{key(vk::UP)},
       check(at), step::Menu{CMD_QUIT}});
  // Right goes to column 1, Down moves two rows to 102, and Left goes back to column 0 with row 2.
  // The second Left is at the edge and changes nothing; the same happens with the second Up at row
  // 0.
  EXPECT_EQ(seen, (std::vector<int>{100, 102, 2, 2, 0, 0}));
  // Arrows are no commands.
  EXPECT_TRUE(window_.commands == std::vector<int>{CMD_QUIT});
}

TEST_F(MainWindowTest, LetterKeysGoToTheForcepoolListWhileItHasTheFocus) {
  // Picking a row also gives the list the focus, and that switches the single keys off. T, 3 and
  // Right then leave terrain, commands and scroll position alone until the focus leaves the list.
  run({step::SelectIndex{ID_FORCEPOOL_LIST, 1}, check([this] {
         EXPECT_FALSE(window_.singleKeysOn());
         EXPECT_EQ(player_.state.selectedForcepool, 1);
         EXPECT_EQ(window_.text(ID_FORCEPOOL), "Eliminated");
       }),
       step::Key{key('T')}, step::Key{key('3')}, step::Key{key(vk::RIGHT)}, check([this] {
         EXPECT_FALSE(player_.state.showTerrain);
         EXPECT_EQ(player_.state.scrollCol, 0);
         EXPECT_TRUE(window_.commands.empty());
       }),
       // A click on the window takes the focus from the list and the keys work again.
       click({300, 300}), check([this] {
         // The focus is moved to the button beside the list and not simply dropped; singleKeysOn()
         // follows from where the focus is.
         EXPECT_EQ(window_.focus(), ID_FORCEPOOL);
         EXPECT_TRUE(window_.singleKeysOn());
       }),
       step::Key{key('T')}, check([this] { EXPECT_TRUE(player_.state.showTerrain); }),
       // Leaving the list by the keyboard does the same.
       step::Focus{ID_FORCEPOOL_LIST}, step::Focus{ID_REPLAY}, check([this] { EXPECT_TRUE(window_.singleKeysOn()); }),
       step::Menu{CMD_QUIT}});
  EXPECT_EQ(host_.scriptProblems(), 0);
}

TEST_F(MainWindowTest, MouseMovesNameTheHexAndShiftClickFreezesTheName) {
  // The frozen name must outlast a move to another hex, and the next plain click must free it. The
  // last move goes to x = 100, left of the map view that begins at x = 159, so the label becomes
  // empty.
  run({move(hexCentre(2, 2)), check([this] { EXPECT_EQ(window_.text(ID_HEX_NAME), "Hex 2.2"); }),
       click(hexCentre(2, 2), true), check([this] {
         EXPECT_EQ(player_.state.selCol, 2);
         EXPECT_EQ(player_.state.selRow, 2);
         EXPECT_TRUE(player_.state.nameLabelFrozen);
         // This pixel is the top vertex of the outline of hex (2, 2). It turns yellow on selection
         // and loses that colour once another hex is selected.
         EXPECT_EQ(window_.surface().pixel(196, 36), colours::yellow);
       }),
       move(hexCentre(4, 2)), check([this] { EXPECT_EQ(window_.text(ID_HEX_NAME), "Hex 2.2"); }),
       // A click without Shift releases the name; the outline moves.
       click(hexCentre(4, 2)), check([this] {
         EXPECT_FALSE(player_.state.nameLabelFrozen);
         EXPECT_EQ(player_.state.selCol, 4);
         EXPECT_NE(window_.surface().pixel(196, 36), colours::yellow);
       }),
       move(hexCentre(5, 2)), check([this] { EXPECT_EQ(window_.text(ID_HEX_NAME), "Hex 5.2"); }),
       move({100, 300}), check([this] { EXPECT_EQ(window_.text(ID_HEX_NAME), ""); }),
       step::Menu{CMD_QUIT}});
}

TEST_F(MainWindowTest, AnOverviewClickScrollsTheView) {
  // Frame 31 x 22 over the 60 x 40 overview: column 40 * (20 - 15) / 60, row 40 * (20 - 11)
  // / 40 made even.
  run({click({20, 20}), check([this] {
         // 40 * 5 / 60 is 3.33, cut to 3. The row comes to 40 * 9 / 40 = 9, which goes up to the
         // even 10.
         EXPECT_EQ(player_.state.scrollCol, 3);
         EXPECT_EQ(player_.state.scrollRow, 10);
       }),
       step::Menu{CMD_QUIT}});
}

// While a replay runs the window's buttons, menu and mouse change nothing (only a nested
// event loop could bring them), and its own Esc stops the replay at the next pause.
TEST_F(MainWindowTest, WhileAReplayRunsOnlyItsOwnKeysWork) {
  Module& m = player_.module;
  // Start places are made equal to the present ones, so the start of the turn and the state saved
  // in before are the same. Units are numbered from 1 here, while the comparison at the end
  // indexes the vector from 0.
  for (int n = 1; n <= m.unitCount; ++n) {
    UnitRecord& u = m.unit(n);
    u.startCol = u.posCol;
    u.startRow = u.posRow;
    u.startNext = u.next;
  }
  // Unit 1 from (1, 1) over (2, 1) and (3, 1).
  const std::vector<uint8_t> move = testing::RecordBuilder().moveStart({1}, 1, 1, 2, 1).cell(3, 1).moveEnd().bytes;
  // The record is written straight to the recorder's file, so there is a move to replay without
  // playing one. The local move holds these bytes and hides the helper of the same name; the file
  // must still equal it at the end.
  ASSERT_TRUE(replaceFile(player_.recorder.path(), move));
  const std::vector<UnitRecord> before = m.units;
  int pauses = 0;
  // Starts as false, so the test also fails if the pause never opens and the checks in it never
  // run.
  bool unchanged = false;
  // One script for one pause. A second pause would find nothing queued, and the count of pauses
  // would show it.
  host_.queueDialog(DLG_REPLAY_CONTROLS,
                    {step::Call{[&](Dialog&) {
                       // Runs while the pause dialog is open, so the main window's handlers are
                       // called directly, in the way a nested event loop would deliver the events.
                       ++pauses;
                       // A copy from before the input, since the stack slots are one of the things
                       // a click could change.
                       const std::vector<uint16_t> slots(std::begin(player_.state.StackSlots),
                                                         std::end(player_.state.StackSlots));
                       window_.onCommand(ID_STACK_SLOT_1, ControlEvent::Click, 0);
                       window_.onCommand(ID_PHASE, ControlEvent::Click, 0);
                       window_.onMenu(CMD_FLIP_ALL_UP);
                       window_.onMouse(mouseAt(MouseEvent::Kind::Down, hexCentre(4, 1)));
                       window_.onMouse(mouseAt(MouseEvent::Kind::DoubleClick, hexCentre(4, 1)));
                       // The key is reported as taken although it does nothing, as the check of
                       // showTerrain just below confirms.
                       EXPECT_TRUE(window_.onKeyDown(key('T')));
                       unchanged = player_.state.phase == Phase::Movement && !player_.state.showTerrain &&
                                   std::equal(slots.begin(), slots.end(), std::begin(player_.state.StackSlots));
                       // Esc is taken as well, but the replay goes on until the next pause. The
                       // step button pressed after this lets it get there.
                       EXPECT_TRUE(window_.onKeyDown(key(vk::ESCAPE)));
                     }},
                     step::Press{ID_REPLAY_STEP}});
  run({step::Menu{CMD_REPLAY_MOVE}, step::Menu{CMD_QUIT}});
  EXPECT_EQ(pauses, 1);  // the lift; Esc then stopped it
  EXPECT_TRUE(unchanged);
  // No refusal was shown and nothing was recorded: the clicks never reached the game.
  ASSERT_EQ(host_.messageBoxes().size(), 1u);
  EXPECT_EQ(host_.messageBoxes()[0].text, "End of Replay");
  EXPECT_EQ(readFile(player_.recorder.path()).value_or(std::vector<uint8_t>{}), move);
  EXPECT_EQ(host_.scriptProblems(), 0);
  // The replay was stopped with unit 1 lifted, yet the units must be back where they were, with
  // their steps unchanged.
  for (size_t n = 0; n < before.size(); ++n) {
    EXPECT_EQ(m.units[n].posCol, before[n].posCol) << n;
    EXPECT_EQ(m.units[n].step, before[n].step) << n;
  }
  EXPECT_FALSE(player_.state.replayRunning);
  // After the replay the window works again.
  EXPECT_EQ(window_.commands.back(), CMD_QUIT);
}

TEST_F(MainWindowTest, QuitAsksOnlyAfterSomethingWasRecorded) {
  // The answers are used in order: No for the menu's quit, which leaves the window open, then Yes
  // for the close that ends it.
  host_.queueMessageAnswer(MessageAnswer::No);
  host_.queueMessageAnswer(MessageAnswer::Yes);
  bool openAfterNo = false;
  // Clearing savedFlag stands in for a recorded move, so the test needs no real one to make
  // quitting ask.
  run({check([this] { player_.state.savedFlag = false; }), step::Menu{CMD_QUIT},
       check([&] { openAfterNo = !window_.isEnded(); }), step::Close{}});

  EXPECT_TRUE(openAfterNo);
  EXPECT_TRUE(window_.isEnded());
  ASSERT_EQ(host_.messageBoxes().size(), 2u);
  for (const MessageBoxRecord& box : host_.messageBoxes()) {
    EXPECT_EQ(box.text, "Do you want to quit without saving your move?");
    EXPECT_EQ(box.caption, "WARNING");
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
  }
  EXPECT_EQ(host_.defaultsUsed(), 0);
}

TEST_F(MainWindowTest, LoadAndSaveRefuseInCombatMode) {
  // A load would keep the old game's combat snapshot, a save would carry the boxes' links.
  player_.prefs.promptFlags.fill(0);
  // The first press of the phase button enters combat and the second leaves it again before the
  // close. The three menu picks between them must give one refusal each and open no file dialog.
  run({step::Press{ID_PHASE}, step::Menu{CMD_LOAD}, step::Menu{CMD_SAVE_NORMAL}, step::Menu{CMD_SAVE_INTERNET},
       check([this] { EXPECT_EQ(window_.text(ID_PHASE), "COMBAT"); }), step::Press{ID_PHASE}, step::Close{}});
  ASSERT_EQ(host_.messageBoxes().size(), 3u);
  for (const MessageBoxRecord& box : host_.messageBoxes()) EXPECT_EQ(box.text, playerMessageText(MSG_NOT_IN_COMBAT_OR_HELD));
  EXPECT_TRUE(host_.fileDialogs().empty());
  EXPECT_EQ(window_.text(ID_PHASE), "MOVEMENT");
}

TEST_F(MainWindowTest, QuitRightAfterLoadingAsksNothing) {
  run({step::Close{}});
  EXPECT_TRUE(window_.isEnded());
  EXPECT_TRUE(host_.messageBoxes().empty());
  EXPECT_EQ(host_.defaultsUsed(), 0);
}

TEST_F(MainWindowTest, ResizingStopsAtTheMinimumAndRepaintsTheMapArea) {
  run({step::Resize{{100, 100}}, check([this] {
         EXPECT_EQ(window_.surface().size(), MainWindow::MINIMUM_CLIENT);
         // 632 is the minimum client width and 159 the left edge of the map view: 473 / 24 gives
         // 19 whole columns. At the opening width of 640 it is 481 / 24, or 20.
         EXPECT_EQ(player_.state.visibleCols, (632 - 159) / 24);
         EXPECT_TRUE(window_.map().painted());
       }),
       step::Resize{{1000, 700}}, check([this] {
         EXPECT_EQ(window_.surface().size(), (Size{1000, 700}));
         // This point lies outside the 640 x 421 area the window opened with, so map colour here
         // shows that the added area was painted.
         EXPECT_EQ(window_.surface().pixel(990, 600), SHEET_MAP);
         EXPECT_EQ(window_.surface().pixel(180, 28), SHEET_UNIT_1);
       }),
       step::Menu{CMD_QUIT}});
  EXPECT_EQ(host_.scriptProblems(), 0);
}

TEST_F(MainWindowTest, HelpAndTheShellsDialogsAreRouted) {
  run({step::Key{key(vk::F1)}, step::Menu{CMD_HELP}, step::Menu{CMD_ABOUT}, step::Menu{CMD_MODULE_INFO},
       step::Menu{CMD_PREFERENCES}, step::Menu{CMD_PROMPTS_ON}, step::Menu{CMD_QUIT}});
  // F1 and the menu item ask for the same help topic, 0, and neither opens a dialog.
  EXPECT_EQ(host_.helpRequests(), (std::vector<int>{0, 0}));
  EXPECT_EQ(host_.dialogsOpened(), (std::vector<int>{DLG_MAIN_WINDOW, DLG_ABOUT, DLG_MODULE_INFO, DLG_PREFERENCES}));
  // "Turn all prompts on" saved every flag on.
  const auto saved = readFile(folder_.str() + "prefs.cfg");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), PREFS_FILE_SIZE);
  // The flags follow the settings block in the file, so the loop starts behind it. The size is
  // asserted first because the loop reads up to the full file size.
  for (size_t i = PREFS_BLOCK_SIZE; i < PREFS_FILE_SIZE; ++i) EXPECT_EQ((*saved)[i], 1) << i;
}

// The window paints the map and the stack pictures itself, so a control that reached into either
// area would cover them. Moving a control in the template has to respect both rectangles.
TEST(MainWindowTemplate, ControlsKeepOutOfTheMapViewAndTheStackPictures) {
  const DialogTemplate& t = mainWindowTemplate();
  EXPECT_EQ(t.pixelSize(), (Size{640, 421}));
  EXPECT_EQ(t.pixelRect(testing::controlOf(t, ID_STACK_SLOT_1)), (Rect{0, 210, 130, 228}));
  // Rectangles are left, top, right, bottom. The view reaches the right and bottom edges of the
  // 640 x 421 client area. The first stack slot ends at x = 130, just short of the pictures at
  // 133.
  const Rect mapView{159, 18, 640, 421};
  const Rect stackPictures{133, 210, 152, 321};
  for (const ControlSpec& c : t.controls) {
    const Rect r = t.pixelRect(c);
    EXPECT_TRUE(r.intersected(mapView).empty()) << c.id;
    EXPECT_TRUE(r.intersected(stackPictures).empty()) << c.id;
  }
  EXPECT_EQ(testing::controlOf(t, ID_RESOLVE).kind, ControlKind::DefaultButton);
  for (const int id : {ID_REPLAY, ID_ATTACK, ID_DEFEND, ID_FORCEPOOL})
    EXPECT_TRUE(testing::controlOf(t, id).style & STYLE_NOTIFY) << id;
}

}  // namespace
}  // namespace brx
