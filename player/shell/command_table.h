#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "platform/dialog.h"

namespace brx {

struct Player;

// The player's command layer: every menu item, button, key and mouse action of the main
// window, the states in which it may run, and what it shows when it may not.
//
// The contract:
// - The main window sends every action through CommandRouter::admit before it calls the
//   command. The router checks the action's conditions in their order and shows the first
//   failing one's refusal (a numbered message, an error box, or nothing).
// - A command reached through the router may take its conditions as given: the rooms hold
//   no copies of these checks.
// - Nothing runs while a replay runs, except the actions marked `duringReplay`.
// - Items marked `grays` are grayed exactly when their conditions fail, at the moments the
//   menu is brought up to date (a lift from the map, a put-down, entering combat mode).
// - `startsMove`: the action changes the game, so it is the first action of a move; before
//   the first such action after the opponent's game was loaded, the turn question runs.
//
// To add a command: give it an id (resources/player_ids.h), a row in command_table.cpp,
// and a case in MainWindow's router that calls it.

// Where an action comes from. Keys of the key table arrive as their menu commands.
enum class Trigger : uint8_t {
  Menu,              // a menu item or its key
  Click,             // a push button of the panel
  DoubleClick,       // a notifying push button
  Spin,              // the stack list's up-down control
  ListSelection,     // the forcepool list
  Mouse,             // the map and the overview (ids below)
  Key,               // keys that are no menu command (ids below)
};

// Actions that have no control id.
inline constexpr int ACTION_OVERVIEW_CLICK = 1;
inline constexpr int ACTION_MAP_CLICK = 2;
inline constexpr int ACTION_MAP_DOUBLE_CLICK = 3;
inline constexpr int ACTION_MAP_DRAG = 4;  // a press on a stack moved onto another hex
inline constexpr int ACTION_SCROLL_KEY = 10;  // the arrow keys
inline constexpr int ACTION_REPLAY_KEY = 11;  // Esc, F2, F3: the running replay's pacing
inline constexpr int ACTION_HELP_KEY = 12;    // F1

enum class Condition : uint8_t {
  NothingCarried,
  Carrying,
  MovementMode,  // not in combat mode
  CombatMode,
  BoxesEmpty,    // neither combat box holds a unit
  Identified,    // the player setup is complete and this program's player identified
  Never,         // an item that stays grayed and does nothing
};

// What a failed condition shows: message `message` of the message table, or `text` in a
// box captioned `caption`; nothing when both are empty.
struct Refusal {
  int message = 0;
  std::string_view text;
  std::string_view caption;
};

struct Check {
  Condition condition;
  Refusal refusal;
};

struct CommandRow {
  Trigger trigger;
  int id;
  std::string_view name;
  std::array<Check, 3> checks{};
  int checkCount = 0;
  bool duringReplay = false;
  bool grays = false;
  bool startsMove = false;

  std::span<const Check> conditions() const { return {checks.data(), static_cast<size_t>(checkCount)}; }
};

// The whole table, in menu order, then the panel, the mouse and the keys.
std::span<const CommandRow> commandTable();
// The row of an action, or nullptr for an action the window does not have.
const CommandRow* findCommand(Trigger trigger, int id);

bool conditionHolds(const Player& player, Condition condition);
// The first check of the row that fails now, or nullptr. A running replay is not looked at.
const Check* failingCheck(const Player& player, const CommandRow& row);

// The main window's gate in front of every command.
class CommandRouter {
 public:
  CommandRouter(Player& player, Dialog& window) : player_(player), window_(window) {}

  // Whether the action may run now; a refusal is shown here. Actions not in the table are
  // refused silently. An admitted action that starts a move gets the turn question first.
  bool admit(Trigger trigger, int id);
  // Sets every item marked `grays` from the state as it is now.
  void refreshMenuStates();

  // Runs before an admitted action that starts a move (the turn question).
  std::function<void()> beforeFirstAction;

 private:
  void refuse(const Refusal& refusal);

  Player& player_;
  Dialog& window_;
};

}  // namespace brx
