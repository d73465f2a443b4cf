#include "player/shell/command_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/keys.h"
#include "player/cards/card_dialogs.h"
#include "player/comments/comment_records.h"
#include "player/core/playback_recorder.h"
#include "player/playback/playback_record.h"
#include "player/playback/playback_test_support.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/map/stacks.h"
#include "player/players/players_dialogs.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "resources/combat_dialogs.h"
#include "resources/player_dialogs.h"
#include "resources/player_main_window.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"
#include "resources/replay_dialogs.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;
using Bytes = std::vector<uint8_t>;

enum class State { Idle, Carrying, Combat, CombatCarrying, Identified, IdentifiedCarrying, Replaying };

const char* stateName(State s) {
  switch (s) {
    case State::Idle: return "idle";
    case State::Carrying: return "carrying";
    case State::Combat: return "combat";
    case State::CombatCarrying: return "combat, carrying";
    case State::Identified: return "identified";
    case State::IdentifiedCarrying: return "identified, carrying";
    case State::Replaying: return "replay running";
  }
  return "";
}

// What a refusal shows: a message of the table, a box's text, nothing (silent); or the
// command runs.
struct Expect {
  enum Kind { Runs, Refused } kind = Runs;
  std::string box;  // the refusal's text; empty: silent
};
const Expect RUNS{};
Expect refused(int message) { return {Expect::Refused, std::string(playerMessageText(message))}; }
Expect refusedWith(const char* text) { return {Expect::Refused, text}; }
const Expect SILENT{Expect::Refused, {}};

// The main window over the shell's test module, in one of the states the table names.
struct Rig {
  Rig() {
    testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str());
    replaceFile(playbackPath(player), Bytes{0xFF, 0xF3});
  }

  void enter(State state) {
    GameState& s = player.state;
    Module& m = player.module;
    if (state == State::Identified || state == State::IdentifiedCarrying) {
      player.players.setupStage = SETUP_DONE;
      player.players.slots[2].role = PlayerRole::Player;
      s.viewer = 2;
    }
    if (state == State::Combat || state == State::CombatCarrying) s.phase = Phase::Combat;
    if (state == State::Carrying || state == State::CombatCarrying || state == State::IdentifiedCarrying) {
      for (int n = 1; n <= m.unitCount; ++n) {
        const UnitRecord& u = m.unit(n);
        if (m.cell(u.posCol, u.posRow).stackHead != n) continue;
        s.selCol = u.posCol;
        s.selRow = u.posRow;
        s.carriedHead = static_cast<uint16_t>(popUnit(m, m.cell(u.posCol, u.posRow).stackHead));
        break;
      }
    }
    if (state == State::Replaying) s.replayRunning = true;
  }

  // Runs `action` inside the open window, in `state`.
  void run(State state, std::function<void(MainWindow&)> action) {
    testing::runInMainWindow(host, window, [this, state, action](MainWindow& w) {
      enter(state);
      before = observe();
      action(w);
      after = observe();
      player.state.replayRunning = false;
      player.state.savedFlag = true;
    });
  }

  struct Seen {
    size_t boxes = 0, dialogs = 0, fileDialogs = 0, mails = 0, help = 0;
    Bytes record;
    std::string clipboard;
    Phase phase = Phase::Movement;
    bool operator==(const Seen&) const = default;
  };
  Seen observe() {
    return {host.messageBoxes().size(), host.dialogsOpened().size(), host.fileDialogs().size(), host.mails().size(),
            host.helpRequests().size(), readFile(playbackPath(player)).value_or(Bytes{}), host.clipboardText(),
            player.state.phase};
  }
  // The boxes the action showed.
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    for (size_t i = before.boxes; i < after.boxes; ++i) texts.push_back(host.messageBoxes()[i].text);
    return texts;
  }

  TempFolder folder;
  HeadlessHost host{folder.str()};
  TestModule module;
  Player player{host};
  MainWindow window{player};
  Seen before, after;
};

struct Case {
  const char* what;
  std::function<void(MainWindow&)> action;
  State state;
  Expect expect;
};

// As the window gets a double-click: its first click, then the double-click.
void doubleClick(MainWindow& w, int x, int y) {
  MouseEvent m;
  m.button = MouseButton::Left;
  m.x = x;
  m.y = y;
  m.kind = MouseEvent::Kind::Move;
  w.onMouse(m);
  for (const MouseEvent::Kind kind : {MouseEvent::Kind::Down, MouseEvent::Kind::Up, MouseEvent::Kind::DoubleClick,
                                      MouseEvent::Kind::Up}) {
    m.kind = kind;
    w.onMouse(m);
  }
}

std::function<void(MainWindow&)> menu(int id) {
  return [id](MainWindow& w) { w.onMenu(id); };
}
std::function<void(MainWindow&)> click(int id) {
  return [id](MainWindow& w) { w.onCommand(id, ControlEvent::Click, 0); };
}

void check(const Case& c) {
  Rig rig;
  rig.run(c.state, c.action);
  const std::string where = std::string(c.what) + " (" + stateName(c.state) + ")";
  if (c.expect.kind == Expect::Refused) {
    const std::vector<std::string> expected =
        c.expect.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expect.box};
    EXPECT_EQ(rig.boxes(), expected) << where;
    // Nothing else: no dialog, no file dialog, no mail, no record, no clipboard.
    Rig::Seen after = rig.after;
    after.boxes = rig.before.boxes;
    EXPECT_EQ(after, rig.before) << where;
  } else {
    EXPECT_FALSE(rig.after == rig.before) << where << ": nothing happened";
    for (const std::string& text : rig.boxes()) {
      EXPECT_NE(text, playerMessageText(MSG_CARRYING_UNIT)) << where;
      EXPECT_NE(text, playerMessageText(MSG_NOT_IN_COMBAT_OR_HELD)) << where;
    }
  }
}

// Every command whose run can be seen from outside, in each state its conditions name.
TEST(CommandTable, EachCommandRunsOrRefusesAsItsStateAllows) {
  const Expect held = refused(MSG_CARRYING_UNIT);
  const Expect combat = refused(MSG_NOT_IN_COMBAT_OR_HELD);
  const Expect boxes = refused(MSG_UNITS_HELD_OR_IN_BOXES);
  const std::vector<Case> cases = {
      // The saved game and the hand-overs: combat mode first, then carrying.
      {"Load", menu(CMD_LOAD), State::Idle, RUNS},
      {"Load", menu(CMD_LOAD), State::Carrying, held},
      {"Load", menu(CMD_LOAD), State::Combat, combat},
      {"Load", menu(CMD_LOAD), State::CombatCarrying, combat},
      {"Save Normal", menu(CMD_SAVE_NORMAL), State::Idle, RUNS},
      {"Save Normal", menu(CMD_SAVE_NORMAL), State::Carrying, held},
      {"Save Normal", menu(CMD_SAVE_NORMAL), State::Combat, combat},
      {"Save Internet", menu(CMD_SAVE_INTERNET), State::Idle, RUNS},
      {"Save Internet", menu(CMD_SAVE_INTERNET), State::Carrying, held},
      {"Save Internet", menu(CMD_SAVE_INTERNET), State::Combat, combat},
      {"Copy Move", menu(CMD_COPY_MOVE_AS_TEXT), State::Idle, RUNS},
      {"Copy Move", menu(CMD_COPY_MOVE_AS_TEXT), State::Carrying, held},
      {"Copy Move", menu(CMD_COPY_MOVE_AS_TEXT), State::Combat, combat},
      {"Load from Clipboard", menu(CMD_LOAD_FROM_CLIPBOARD), State::Idle, RUNS},
      {"Load from Clipboard", menu(CMD_LOAD_FROM_CLIPBOARD), State::Carrying, held},
      {"Load from Clipboard", menu(CMD_LOAD_FROM_CLIPBOARD), State::Combat, combat},
      {"Send by E-mail", menu(CMD_SEND_BY_EMAIL), State::Idle, RUNS},
      {"Send by E-mail", menu(CMD_SEND_BY_EMAIL), State::Carrying, held},
      {"Send by E-mail", menu(CMD_SEND_BY_EMAIL), State::Combat, combat},
      // Reports refuse only while carrying.
      {"ASCII Move", menu(CMD_ASCII_MOVE), State::Combat, RUNS},
      {"ASCII Move", menu(CMD_ASCII_MOVE), State::Carrying, held},
      {"ASCII Positions", menu(CMD_ASCII_POSITIONS), State::Carrying, held},
      {"ASCII Sorted", menu(CMD_ASCII_SORTED_POSITIONS), State::Carrying, held},
      {"ASCII Comments", menu(CMD_ASCII_COMMENTS), State::Carrying, held},
      {"Replay move", menu(CMD_REPLAY_MOVE), State::Idle, RUNS},
      {"Replay move", menu(CMD_REPLAY_MOVE), State::Carrying, held},
      {"REPLAY", click(ID_REPLAY), State::Carrying, held},
      {"Change Password", menu(CMD_CHANGE_PASSWORD), State::Idle, refusedWith(NOT_IDENTIFIED_TEXT)},
      {"Change Password", menu(CMD_CHANGE_PASSWORD), State::Identified, RUNS},
      // Message 22 for both.
      {"Reset Recorder", menu(CMD_RESET_RECORDER), State::Idle, RUNS},
      {"Reset Recorder", menu(CMD_RESET_RECORDER), State::Carrying, combat},
      {"Reset Recorder", menu(CMD_RESET_RECORDER), State::Combat, combat},
      {"Flip All Up", menu(CMD_FLIP_ALL_UP), State::Idle, RUNS},
      {"Flip All Up", menu(CMD_FLIP_ALL_UP), State::Carrying, combat},
      {"Flip All Down", menu(CMD_FLIP_ALL_DOWN), State::Combat, combat},
      // The carried units' commands, silent without carried units or in combat mode.
      {"Select step 1", menu(CMD_STEP_1), State::Carrying, RUNS},
      {"Select step 3", menu(CMD_STEP_1 + 2), State::Idle, SILENT},
      {"Select step 3", menu(CMD_STEP_1 + 2), State::CombatCarrying, SILENT},
      {"Face Left", menu(CMD_FACE_LEFT), State::Carrying, RUNS},
      {"Face Left", menu(CMD_FACE_LEFT), State::CombatCarrying, SILENT},
      {"Facing On", menu(CMD_FACING_ON), State::Idle, SILENT},
      {"Hide Units", menu(CMD_HIDE_UNITS), State::Carrying, SILENT},
      {"Hide Units", menu(CMD_HIDE_UNITS), State::IdentifiedCarrying, RUNS},
      {"Unhide Units", menu(CMD_UNHIDE_UNITS), State::Identified, SILENT},
      {"Show Only Unhidden", menu(CMD_SHOW_ONLY_UNHIDDEN), State::Idle, SILENT},
      // Cards need an identified player.
      {"Deal a Card", menu(CMD_DEAL_CARD), State::Idle, refusedWith(NOT_IDENTIFIED_DEAL_TEXT)},
      {"Deal a Card", menu(CMD_DEAL_CARD), State::Identified, RUNS},
      {"View Your Hand", menu(CMD_VIEW_HAND), State::Idle, refusedWith(NOT_IDENTIFIED_HAND_TEXT)},
      {"View Your Hand", menu(CMD_VIEW_HAND), State::Identified, RUNS},
      // The panel.
      {"COMMENT", click(ID_COMMENT), State::Combat, RUNS},
      {"COMMENT", click(ID_COMMENT), State::Carrying, held},
      {"DIE ROLL", click(ID_DIE_ROLL), State::Combat, RUNS},
      {"DIE ROLL", click(ID_DIE_ROLL), State::Carrying, held},
      {"MOVEMENT", click(ID_PHASE), State::Idle, RUNS},
      {"MOVEMENT", click(ID_PHASE), State::Carrying, boxes},
      {"COMBAT", click(ID_PHASE), State::CombatCarrying, boxes},
      {"style", click(ID_COMBAT_STYLE), State::Idle, SILENT},
      // While a replay runs only help works.
      {"Load", menu(CMD_LOAD), State::Replaying, SILENT},
      {"Save Normal", menu(CMD_SAVE_NORMAL), State::Replaying, SILENT},
      {"Replay move", menu(CMD_REPLAY_MOVE), State::Replaying, SILENT},
      {"Preferences", menu(CMD_PREFERENCES), State::Replaying, SILENT},
      {"COMMENT", click(ID_COMMENT), State::Replaying, SILENT},
      {"Help", menu(CMD_HELP), State::Replaying, RUNS},
      {"F1", [](MainWindow& w) { w.onKeyDown({vk::F1, false, false}); }, State::Replaying, RUNS},
      // Keys arrive as their menu commands.
      {"key 3", [](MainWindow& w) { w.onKeyDown({'3', false, false}); }, State::Idle, SILENT},
      {"key F", [](MainWindow& w) { w.onKeyDown({'F', false, false}); }, State::CombatCarrying, SILENT},
  };
  for (const Case& c : cases) check(c);
}

// Every row refused in a state shows its refusal and nothing else happens: no dialog, no
// file dialog, no mail, no record, no clipboard, no mode change.
TEST(CommandTable, EveryRefusalWritesNothing) {
  for (const State state : {State::Idle, State::Carrying, State::Combat, State::CombatCarrying, State::Replaying}) {
    Rig probe;
    probe.enter(state);
    for (const CommandRow& row : commandTable()) {
      if (row.trigger != Trigger::Menu && row.trigger != Trigger::Click && row.trigger != Trigger::DoubleClick)
        continue;
      const Check* failed = failingCheck(probe.player, row);
      if (failed == nullptr && state != State::Replaying) continue;
      const Expect expect = state == State::Replaying && !row.duringReplay ? SILENT
                            : failed == nullptr                         ? RUNS
                            : failed->refusal.message != 0 ? refused(failed->refusal.message)
                                                           : Expect{Expect::Refused, std::string(failed->refusal.text)};
      if (expect.kind == Expect::Runs) continue;
      const int id = row.id;
      const Trigger trigger = row.trigger;
      check({row.name.data(),
             [id, trigger](MainWindow& w) {
               if (trigger == Trigger::Menu)
                 w.onMenu(id);
               else
                 w.onCommand(id, trigger == Trigger::Click ? ControlEvent::Click : ControlEvent::DoubleClick, 0);
             },
             state, expect});
    }
  }
}

// A table row for every item of the menu: a new item cannot be forgotten by the router.
TEST(CommandTable, EveryMenuItemHasARow) {
  std::vector<int> ids;
  std::function<void(const std::vector<MenuItemSpec>&)> walk = [&](const std::vector<MenuItemSpec>& items) {
    for (const MenuItemSpec& item : items) {
      if (!item.children.empty())
        walk(item.children);
      else if (item.id != 0)
        ids.push_back(item.id);
    }
  };
  walk(mainMenuTemplate().items);
  ASSERT_GT(ids.size(), 40u);
  for (const int id : ids) EXPECT_NE(findCommand(Trigger::Menu, id), nullptr) << id;
}

// Combat mode holds the boxes' links and the snapshot taken on entry: a hand-over would
// carry a game the opponent reads differently, a load would get the old game's snapshot.
TEST(CommandTable, HandOversInCombatModeWriteNothing) {
  for (const int command : {CMD_COPY_MOVE_AS_TEXT, CMD_SEND_BY_EMAIL, CMD_LOAD_FROM_CLIPBOARD, CMD_SAVE_NORMAL}) {
    Rig rig;
    rig.host.setClipboardText("[[[BRX SAVE FILE]]] not a game");
    std::vector<uint16_t> before;
    testing::runInMainWindow(rig.host, rig.window, [&](MainWindow& w) {
      rig.player.state.savedFlag = true;
      w.onCommand(ID_PHASE, ControlEvent::Click, 0);
      ASSERT_EQ(rig.player.state.phase, Phase::Combat);
      rig.before = rig.observe();
      w.onMenu(command);
      rig.after = rig.observe();
      w.onCommand(ID_PHASE, ControlEvent::Click, 0);
    });
    EXPECT_EQ(rig.boxes(), (std::vector<std::string>{std::string(playerMessageText(MSG_NOT_IN_COMBAT_OR_HELD))}))
        << command;
    EXPECT_EQ(rig.after.record, rig.before.record) << command;
    EXPECT_EQ(rig.after.clipboard, rig.before.clipboard) << command;
    EXPECT_EQ(rig.after.mails, 0u) << command;
    EXPECT_EQ(rig.after.fileDialogs, rig.before.fileDialogs) << command;
    EXPECT_FALSE(std::filesystem::exists(rig.folder.str() + "Savedgames")) << command;
  }
}

// The menu grays what the table refuses at the moments the menu says so: a lift from the
// map, a put-down, combat mode; Hide and Unhide want an identified player besides.
TEST(CommandTable, CarriedItemsAreGrayedAsTheTableRefusesThem) {
  const int carried[] = {CMD_STEP_1, CMD_STEP_6, CMD_FACE_LEFT, CMD_FACE_RIGHT, CMD_FACE_CORNER, CMD_FACE_SIDE,
                         CMD_FACING_ON, CMD_FACING_OFF, CMD_FLIP_CARRIED_UP, CMD_FLIP_CARRIED_DOWN};
  for (const bool identified : {false, true}) {
    Rig rig;
    rig.run(identified ? State::Identified : State::Idle, [&](MainWindow& w) {
      for (const int id : carried) EXPECT_TRUE(w.menuItem(id).grayed) << id;
      doubleClick(w, 180, 28);  // the stack in (1, 1)
      ASSERT_NE(rig.player.state.carriedHead, 0);
      for (const int id : carried) EXPECT_FALSE(w.menuItem(id).grayed) << id;
      EXPECT_EQ(w.menuItem(CMD_HIDE_UNITS).grayed, !identified);
      EXPECT_EQ(w.menuItem(CMD_UNHIDE_UNITS).grayed, !identified);
      EXPECT_TRUE(w.menuItem(CMD_SHOW_ONLY_UNHIDDEN).grayed);
      doubleClick(w, 180, 28);  // put back down
      EXPECT_EQ(rig.player.state.carriedHead, 0);
      for (const int id : carried) EXPECT_TRUE(w.menuItem(id).grayed) << id;
      EXPECT_TRUE(w.menuItem(CMD_HIDE_UNITS).grayed);
    });
  }
}

// F1 in the replay's windows opens the replay's help, as in every window of the player.
TEST(CommandTable, F1InTheReplaysWindowsShowsTheReplaysHelp) {
  Rig rig;
  const KeyEvent f1{vk::F1, false, false};
  rig.host.queueDialog(DLG_COMMENT_WINDOW, {step::Key{f1}, step::Press{ID_OK}});
  rig.host.queueDialog(DLG_REPLAY_CONTROLS, {step::Key{f1}, step::Press{ID_REPLAY_STOP}});
  rig.run(State::Idle, [&](MainWindow& w) {
    startRecordHere(rig.player);
    const UnitRecord& u = rig.player.module.unit(1);
    // A comment, then a move of unit 1 to the next hex: the pause window opens after the lift.
    Bytes record = plainCommentRecord("Hi");
    const Bytes move = testing::RecordBuilder().moveStart({1}, u.posCol, u.posRow, u.posCol + 1, u.posRow).moveEnd().bytes;
    record.insert(record.end(), move.begin(), move.end());
    replaceFile(playbackPath(rig.player), record);
    rig.player.prefs.autoReplay = 0;
    w.onMenu(CMD_REPLAY_MOVE);
  });
  EXPECT_EQ(rig.host.dialogsOpened(), (std::vector<int>{DLG_MAIN_WINDOW, DLG_COMMENT_WINDOW, DLG_REPLAY_CONTROLS}));
  EXPECT_EQ(rig.host.helpRequests(), (std::vector<int>{HELP_CONTEXT_REPLAY, HELP_CONTEXT_REPLAY}));
  EXPECT_EQ(rig.player.state.helpContext, HELP_MAIN);
}

}  // namespace
}  // namespace brx
