#pragma once

#include <string>

#include "player/shell/shell_settings.h"
#include "resources/turn_dialogs.h"

namespace brx {

struct Player;
class GameWindow;

// Clear turns. After the opponent's game was loaded, the first action of the player's own
// move asks once whether to start the move with a fresh record (the opponent's move stays
// in his saved game), with Yes, No and Always; Always is kept in BRX2-settings.cfg. A game
// counts as the opponent's unless this program folder saved exactly that game. While the
// record still holds the opponent's move, the Save dialog's caption says so; once the
// player's own move is added to it, the window's caption too, for the hand-overs that have
// no dialog.
class TurnStart {
 public:
  TurnStart(Player& player, GameWindow& window);
  // The window opens: the settings are read from the program folder.
  void open();

  // Around every load (Load, Load from Clipboard, a game named on the command line).
  void beforeLoad();
  void afterLoad();
  // Around every save and hand-over.
  void beforeSave();
  void afterSave();
  // The command table's hook before the first action of a move.
  void firstAction();
  // Reset Playback Recorder ran: the record starts here, nothing to ask.
  void recordReset();

  bool questionPending() const { return questionPending_; }
  bool recordHoldsOpponentsMove() const { return opponentsMove_; }
  // The main window's caption, with the line while the player's move is being added to a
  // record that holds the opponent's.
  std::string windowCaption(std::string caption) const;
  ShellSettings& settings() { return settings_; }
  // Settings changed: written at once, so that a crash keeps them.
  void keepSettings();

  // The question's window and its answers.
  static constexpr int DLG_TURN_QUESTION = brx::DLG_TURN_QUESTION;
  static constexpr int ID_TURN_YES = brx::ID_TURN_YES;
  static constexpr int ID_TURN_NO = brx::ID_TURN_NO;
  static constexpr int ID_TURN_ALWAYS = brx::ID_TURN_ALWAYS;

 private:
  void startRecordHere();

  Player& player_;
  GameWindow& window_;
  ShellSettings settings_;
  bool savedBefore_ = false;
  std::string gameFileBefore_;
  bool questionPending_ = false;
  bool opponentsMove_ = false;
};

}  // namespace brx
