/*
 * Decides whether a user action may run now. One table holds a row for each pair of trigger and
 * id, with the conditions it needs, the refusal that goes with each, and marks for replay, graying
 * and the start of a move. The router looks up the row, tests its conditions against the player's
 * present state, and then either shows the refusal or admits the action; running it is left to the
 * caller. Menu graying reads the same rows and conditions, so a grayed entry and a refused command
 * cannot disagree about them.
 */
#include "player/shell/command_table.h"

#include <vector>

#include "platform/host.h"
#include "player/cards/card_dialogs.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/players/players_dialogs.h"
#include "resources/history_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

using C = Condition;
using T = Trigger;

// The refusals the commands' texts give.
constexpr Refusal SILENT{};
constexpr Refusal CARRYING{MSG_CARRYING_UNIT, {}, {}};                   // 16
constexpr Refusal COMBAT_OR_HELD{MSG_NOT_IN_COMBAT_OR_HELD, {}, {}};     // 22
constexpr Refusal HELD_OR_IN_BOXES{MSG_UNITS_HELD_OR_IN_BOXES, {}, {}};  // 21
// Message number 0 sends refuse on to the text and caption. SILENT has neither number nor text, so
// a check that fails with it shows nothing.
constexpr Refusal NO_PASSWORD_CHANGE{0, NOT_IDENTIFIED_TEXT, NOT_IDENTIFIED_CAPTION};
constexpr Refusal NO_DEAL{0, NOT_IDENTIFIED_DEAL_TEXT, CARD_ERROR_CAPTION};
constexpr Refusal NO_HAND{0, NOT_IDENTIFIED_HAND_TEXT, CARD_ERROR_CAPTION};

// Wraps a CommandRow so that a table line can be written as a chain: each setter changes the row
// in place and returns it. The wrapper is dropped at the end of buildTable, and only the plain
// rows are kept.
struct Row {
  CommandRow row;
  constexpr Row(T trigger, int id, std::string_view name) : row{trigger, id, name} {}
  // Conditions are tested in the order of these calls and the first that fails picks the refusal,
  // so the more important message has to be chained first. The count is not tested against the
  // size of checks; the longest chain in the table has three, as in Hide Units.
  constexpr Row& needs(C condition, Refusal refusal = SILENT) {
    row.checks[static_cast<size_t>(row.checkCount++)] = {condition, refusal};
    return *this;
  }
  // Without this mark the router drops the action silently while a replay runs, before any
  // condition is looked at.
  constexpr Row& duringReplay() {
    row.duringReplay = true;
    return *this;
  }
  // Only marked rows are touched by refreshMenuStates; an unmarked command keeps its menu state
  // and answers with its refusal instead.
  constexpr Row& grays() {
    row.grays = true;
    return *this;
  }
  // Has the router call beforeFirstAction once the conditions hold and before the action itself.
  constexpr Row& startsMove() {
    row.startsMove = true;
    return *this;
  }
};

// A hand-over in combat mode would carry the boxes' links, and a load would keep the old
// game's combat snapshot: combat mode is refused first.
Row handOver(int id, std::string_view name) {
  // With units lifted in combat mode both checks fail and the player reads the combat message;
  // with units lifted in movement mode only the second fails and gives the message about carrying.
  return Row(T::Menu, id, name).needs(C::MovementMode, COMBAT_OR_HELD).needs(C::NothingCarried, CARRYING);
}
// The commands on the carried units: grayed unless units are lifted in movement mode; their
// keys still arrive and then do nothing.
Row onCarried(int id, std::string_view name) {
  // No refusal is given, so a key that arrives while the entry is grayed ends in silence. Further
  // conditions can be chained after the call, as Hide Units does with Identified.
  return Row(T::Menu, id, name).needs(C::Carrying).needs(C::MovementMode).grays();
}

// A row without conditions is admitted whenever no replay is running. The same control may stand
// here under two triggers with different rules: a click on the ATTACK box only shows it, while a
// double-click also starts a move. Numbered ids such as CMD_RECENT_GAME_1 + 7 rely on the ids
// being consecutive.
std::vector<CommandRow> buildTable() {
  std::vector<Row> rows = {
      // File
      handOver(CMD_LOAD, "Load (Ctrl+O)"),
      handOver(CMD_SAVE_NORMAL, "Save Normal (Ctrl+S)"),
      handOver(CMD_SAVE_INTERNET, "Save Internet Encoded"),
      Row(T::Menu, CMD_ASCII_MOVE, "ASCII Output Move").needs(C::NothingCarried, CARRYING),
      Row(T::Menu, CMD_ASCII_POSITIONS, "ASCII Output Positions").needs(C::NothingCarried, CARRYING),
      Row(T::Menu, CMD_ASCII_SORTED_POSITIONS, "ASCII Output Sorted Positions").needs(C::NothingCarried, CARRYING),
      Row(T::Menu, CMD_ASCII_COMMENTS, "ASCII Output Comments only").needs(C::NothingCarried, CARRYING),
      handOver(CMD_COPY_MOVE_AS_TEXT, "Copy Move as E-mail Text"),
      handOver(CMD_LOAD_FROM_CLIPBOARD, "Load from Clipboard"),
      handOver(CMD_SEND_BY_EMAIL, "Send by E-mail"),
      Row(T::Menu, CMD_CHANGE_PASSWORD, "Change Password").needs(C::Identified, NO_PASSWORD_CHANGE),
      Row(T::Menu, CMD_REPLAY_MOVE, "Replay move").needs(C::NothingCarried, CARRYING),
      Row(T::Menu, CMD_PREFERENCES, "Preferences"),
      handOver(CMD_RECENT_GAME_1 + 0, "recent game 1"),
      handOver(CMD_RECENT_GAME_1 + 1, "recent game 2"),
      handOver(CMD_RECENT_GAME_1 + 2, "recent game 3"),
      handOver(CMD_RECENT_GAME_1 + 3, "recent game 4"),
      handOver(CMD_RECENT_GAME_1 + 4, "recent game 5"),
      handOver(CMD_RECENT_GAME_1 + 5, "recent game 6"),
      handOver(CMD_RECENT_GAME_1 + 6, "recent game 7"),
      handOver(CMD_RECENT_GAME_1 + 7, "recent game 8"),
      // Replaying or opening a kept turn loads a game, as Load does.
      handOver(CMD_GAME_HISTORY, "Game History"),
      Row(T::Menu, CMD_QUIT, "Quit"),
      // Interface
      // The list shows positions as the replay does, from a game with nothing lifted.
      handOver(CMD_RECORD_LIST, "Record List"),
      Row(T::Menu, CMD_RESET_RECORDER, "Reset Playback Recorder")
          .needs(C::NothingCarried, COMBAT_OR_HELD)
          .needs(C::MovementMode, COMBAT_OR_HELD),
      Row(T::Menu, CMD_DEFINE_DICE, "Define Dice"),
      Row(T::Menu, CMD_ALT_HEX_NAMES, "Use Alternate Hex Names"),
      Row(T::Menu, CMD_SHOW_TERRAIN, "Show Terrain (T)"),
      Row(T::Menu, CMD_SHOW_HELD_UNITS, "Show Held Units (H)"),
      Row(T::Menu, CMD_ZOOM_MAP, "Zoom Map (Ctrl++)"),
      Row(T::Menu, CMD_UNZOOM_MAP, "Unzoom Map (Ctrl+-)"),
      Row(T::Menu, CMD_VALUE_1 + 0, "Value 1 total mode"),
      Row(T::Menu, CMD_VALUE_1 + 1, "Value 2 total mode"),
      Row(T::Menu, CMD_VALUE_1 + 2, "Value 3 total mode"),
      Row(T::Menu, CMD_VALUE_1 + 3, "Value 4 total mode"),
      Row(T::Menu, CMD_VALUE_1 + 4, "Value 5 total mode"),
      Row(T::Menu, CMD_VALUE_1 + 5, "Value 6 total mode"),
      // Unit Control
      Row(T::Menu, CMD_ALT_UNIT_NAMES, "Use Alternate Unit Names"),
      onCarried(CMD_HIDE_UNITS, "Hide Units (C)").needs(C::Identified),
      onCarried(CMD_UNHIDE_UNITS, "Unhide Units (D)").needs(C::Identified),
      Row(T::Menu, CMD_SHOW_ONLY_UNHIDDEN, "Show Only Unhidden Units").needs(C::Never).grays(),
      onCarried(CMD_FLIP_CARRIED_UP, "Flip Carried Units Face-up (F)"),
      onCarried(CMD_FLIP_CARRIED_DOWN, "Flip Carried Units Face-down (B)"),
      Row(T::Menu, CMD_FLIP_ALL_UP, "Flip All Units Face-up")
          .needs(C::NothingCarried, COMBAT_OR_HELD)
          .needs(C::MovementMode, COMBAT_OR_HELD)
          .startsMove(),
      Row(T::Menu, CMD_FLIP_ALL_DOWN, "Flip All Units Face-down")
          .needs(C::NothingCarried, COMBAT_OR_HELD)
          .needs(C::MovementMode, COMBAT_OR_HELD)
          .startsMove(),
      Row(T::Menu, CMD_CLEAR_MOVEMENT_FLAGS, "Clear Movement Flags"),
      Row(T::Menu, CMD_CLEAR_COMBAT_FLAGS, "Clear Combat Flags"),
      // Steps
      onCarried(CMD_STEP_1 + 0, "Select step 1 (1)"),
      onCarried(CMD_STEP_1 + 1, "Select step 2 (2)"),
      onCarried(CMD_STEP_1 + 2, "Select step 3 (3)"),
      onCarried(CMD_STEP_1 + 3, "Select step 4 (4)"),
      onCarried(CMD_STEP_1 + 4, "Select step 5 (5)"),
      onCarried(CMD_STEP_1 + 5, "Select step 6 (6)"),
      // Facing
      onCarried(CMD_FACING_ON, "Facing On"),
      onCarried(CMD_FACING_OFF, "Facing Off"),
      onCarried(CMD_FACE_CORNER, "Face Corner"),
      onCarried(CMD_FACE_SIDE, "Face Side"),
      onCarried(CMD_FACE_LEFT, "Face Left (,)"),
      onCarried(CMD_FACE_RIGHT, "Face Right (.)"),
      Row(T::Menu, CMD_CHANGE_FACING_COLOUR, "Change Facing Color (+)"),
      // Cards: grayed until a game is loaded, whoever is identified.
      Row(T::Menu, CMD_DEAL_CARD, "Deal a Card").needs(C::Identified, NO_DEAL).startsMove(),
      Row(T::Menu, CMD_VIEW_HAND, "View Your Hand").needs(C::Identified, NO_HAND),
      // Help
      Row(T::Menu, CMD_HELP, "Help (F1)").duringReplay(),
      Row(T::Menu, CMD_PROMPTS_ON, "Turn all prompts on"),
      Row(T::Menu, CMD_ABOUT, "About"),
      Row(T::Menu, CMD_MODULE_INFO, "Module Information"),

      // The panel. The combat buttons' rules on the boxes' contents and the style are
      // combat mode's own, since they decide what the button does rather than whether.
      Row(T::Click, ID_REPLAY, "REPLAY").needs(C::NothingCarried, CARRYING),
      Row(T::Click, ID_COMMENT, "COMMENT").needs(C::NothingCarried, CARRYING).startsMove(),
      Row(T::Click, ID_DIE_ROLL, "DIE ROLL").needs(C::NothingCarried, CARRYING).startsMove(),
      Row(T::Click, ID_PHASE, "MOVEMENT / COMBAT")
          .needs(C::NothingCarried, HELD_OR_IN_BOXES)
          .needs(C::BoxesEmpty, HELD_OR_IN_BOXES)
          .startsMove(),
      Row(T::Click, ID_COMBAT_STYLE, "combat style").needs(C::CombatMode),
      Row(T::Click, ID_UNDO, "UNDO / RELEASE"),
      Row(T::Click, ID_RESOLVE, "resolve / next combat"),
      Row(T::Click, ID_ATTACK, "ATTACK box shown"),
      Row(T::DoubleClick, ID_ATTACK, "ATTACK box filled").startsMove(),
      Row(T::Click, ID_DEFEND, "DEFEND box shown"),
      Row(T::DoubleClick, ID_DEFEND, "DEFEND box filled").startsMove(),
      Row(T::Click, ID_FORCEPOOL, "Forcepool shown"),
      Row(T::DoubleClick, ID_FORCEPOOL, "Forcepool pick up / put down").startsMove(),
      Row(T::ListSelection, ID_FORCEPOOL_LIST, "forcepool chosen"),
      Row(T::Click, stackSlotId(0), "stack slot 1").startsMove(),
      Row(T::Click, stackSlotId(1), "stack slot 2").startsMove(),
      Row(T::Click, stackSlotId(2), "stack slot 3").startsMove(),
      Row(T::Click, stackSlotId(3), "stack slot 4").startsMove(),
      Row(T::Click, stackSlotId(4), "stack slot 5").startsMove(),
      Row(T::Click, stackSlotId(5), "stack slot 6").startsMove(),
      Row(T::Spin, ID_STACK_SCROLL, "stack list scrolled"),

      // The mouse. A click selects and may put down; a double-click lifts.
      Row(T::Mouse, ACTION_OVERVIEW_CLICK, "overview click"),
      Row(T::Mouse, ACTION_MAP_CLICK, "map click"),
      Row(T::Mouse, ACTION_MAP_DOUBLE_CLICK, "map double-click").startsMove(),
      // In combat the boxes have rules of their own; dragging is for moving.
      Row(T::Mouse, ACTION_MAP_DRAG, "drag a stack").needs(C::NothingCarried).needs(C::MovementMode).startsMove(),

      // Keys that are no menu command.
      Row(T::Key, ACTION_SCROLL_KEY, "arrow keys scroll"),
      Row(T::Key, ACTION_REPLAY_KEY, "Esc, F2, F3 pace the replay").duringReplay(),
      Row(T::Key, ACTION_HELP_KEY, "F1 help").duringReplay(),
  };
  std::vector<CommandRow> table;
  table.reserve(rows.size());
  for (const Row& r : rows) table.push_back(r.row);
  return table;
}

}  // namespace

// Built on the first call and never changed afterwards, so the span and the row pointers taken
// from it stay valid while the program runs.
std::span<const CommandRow> commandTable() {
  static const std::vector<CommandRow> table = buildTable();
  return table;
}

// Both trigger and id must match, since an id alone can name two rows. With a duplicate pair the
// first row would win and the later one would never be reached. An action that has no row gives
// null.
const CommandRow* findCommand(Trigger trigger, int id) {
  // A few dozen rows, looked at once per user action.
  for (const CommandRow& row : commandTable())
    if (row.trigger == trigger && row.id == id) return &row;
  return nullptr;
}

bool conditionHolds(const Player& player, Condition condition) {
  const GameState& s = player.state;
  switch (condition) {
    case C::NothingCarried: return s.carriedHead == 0;
    case C::Carrying: return s.carriedHead != 0;
    // Every phase other than Combat counts as movement mode, so exactly one of these two
    // conditions holds at a time.
    case C::MovementMode: return s.phase != Phase::Combat;
    case C::CombatMode: return s.phase == Phase::Combat;
    case C::BoxesEmpty:
    {
      // The boxes' contents hang as unit lists on cells 0 and 1 of the holding row; a stackHead of
      // 0 is an empty list, and both must be empty.
      const HexTable& hexes = player.module.hexes;
      const int row = hexes.holdingRow();
      return hexes.cell(0, row).stackHead == 0 && hexes.cell(1, row).stackHead == 0;
    }
    case C::Identified: return isIdentified(player.players, s.viewer);
    // Keeps a command in the table but refuses it in every state; together with grays, its menu
    // entry stays gray.
    case C::Never: return false;
  }
  // Reached only by a value outside the cases above, which then counts as not met, so the command
  // is refused rather than let through.
  return false;
}

// Null means that every condition holds, which is also the answer for a row without conditions.
// Otherwise the caller gets the first failing check and, with it, the refusal to show.
const Check* failingCheck(const Player& player, const CommandRow& row) {
  for (const Check& check : row.conditions())
    if (!conditionHolds(player, check.condition)) return &check;
  return nullptr;
}

bool CommandRouter::admit(Trigger trigger, int id) {
  const CommandRow* row = findCommand(trigger, id);
  // An action missing from the table is refused without a message, so a new command does nothing
  // until it has a row.
  if (row == nullptr) return false;
  // The replay's own windows are modal, so only a nested event loop brings others here.
  if (player_.state.replayRunning && !row->duringReplay) return false;
  if (const Check* failed = failingCheck(player_, *row)) {
    refuse(failed->refusal);
    return false;
  }
  // Comes after all the checks, so a refused command does not start a move. It is called for each
  // admitted row with the mark, not just the first, as nothing here remembers an earlier call; the
  // callback may also be unset.
  if (row->startsMove && beforeFirstAction) beforeFirstAction();
  return true;
}

// The message number takes precedence: text and caption are used only when it is 0.
void CommandRouter::refuse(const Refusal& refusal) {
  if (refusal.message != 0) {
    showMessage(player_, refusal.message);
  } else if (!refusal.text.empty()) {
    player_.host.messageBox(refusal.text, refusal.caption, MessageIcon::Warning, MessageButtons::Ok);
    // The box above goes straight to the host, so the window is told here, if there is one; the
    // numbered path leaves everything to showMessage.
    if (player_.window) player_.window->mapNoLongerPainted();
  }
}

// Grays or ungrays by the state at the moment of the call, so it has to run again after units are
// lifted or put down, the phase changes or another viewer is identified. A running replay plays no
// part in it; only admit looks at that.
void CommandRouter::refreshMenuStates() {
  for (const CommandRow& row : commandTable())
    if (row.grays && row.trigger == T::Menu) window_.setMenuGrayed(row.id, failingCheck(player_, row) != nullptr);
}

}  // namespace brx
