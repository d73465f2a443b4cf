#pragma once

#include "platform/dialog.h"
#include "platform/dialog_template.h"

namespace brx {

struct Player;

// Help contexts: the topic F1 opens while a dialog is open (0 everywhere else). The help
// pages are named after them (27.html); 0 is the index.
inline constexpr int HELP_MAIN = 0;
inline constexpr int HELP_DEFINE_PLAYERS = 7;
inline constexpr int HELP_IDENTIFY_PLAYER = 8;
inline constexpr int HELP_DEFINE_DICE = 27;
inline constexpr int HELP_CARDS = 31;

// Runs one of the player's modal dialogs: while it is open the help context is
// `helpContext` and the single-key commands of the main window are off; both are as they
// were afterwards. Returns the dialog's result.
int runPlayerDialog(Player& player, Dialog& dialog, int helpContext = HELP_MAIN);

// A dialog of the player: F1 opens help at the current help context.
class PlayerDialog : public Dialog {
 public:
  PlayerDialog(Player& player, DialogTemplate tmpl) : Dialog(std::move(tmpl)), player_(player) {}
  bool onKeyDown(const KeyEvent& key) override;

 protected:
  Player& player() { return player_; }

 private:
  Player& player_;
};

// Message `number` of the message table in a modal box captioned "WARNING" with a warning
// icon and OK, owned by no window. Afterwards the main window's map counts as not yet
// repainted (GameWindow::mapNoLongerPainted, when a main window exists).
void showMessage(Player& player, int number);

// Help prompt n in the Information dialog (156), unless its flag is off. OK with "Don't
// show this prompt again" ticked switches the prompt off and saves the flags; then, unless
// the prompt was 9 itself or prompt 9 is off, the same dialog shows prompt 9.
void showPrompt(Player& player, int n);

// Help -> "Turn all prompts on": all 256 flags on, and saved.
void turnAllPromptsOn(Player& player);

// Help -> "Module Information": the module's ModuleInfo text in "About This Module" (150).
void showModuleInformation(Player& player);

// Help -> "About": the program's picture and version (100).
void showAbout(Player& player);

// A file dialog that returned without a file: the message for its extended error code in
// a box captioned "Error!" with a warning icon. Code 0 (cancelled) and codes the table does
// not have show nothing.
void showFileDialogError(Player& player, unsigned code);

}  // namespace brx
