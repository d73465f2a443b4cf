#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "player/core/player_slots.h"
#include "player/core/messages.h"

namespace brx {

struct Player;

// Dialog and control ids: the numbers the handlers and the `brx play` scripts are written
// in. Do not renumber.
inline constexpr int DLG_IDENTIFY_PLAYER = 152;
inline constexpr int DLG_INITIALIZE_PLAYER = 154;
inline constexpr int DLG_DEFINE_PLAYERS = 157;
inline constexpr int DLG_CARD_LOCATION_NAME = 158;
inline constexpr int DLG_CHANGE_PASSWORD = 163;

// Define Players (157). Player 1 has Game Master / Player; Player 3..8 (slots 2..7) have
// Not Used / Player / Card Location at ID_DEFINE_FIRST_CHOICE + 3 * (slot - 2) + 0, 1, 2.
inline constexpr int ID_DEFINE_GAME_MASTER = 1170;
inline constexpr int ID_DEFINE_FIRST_PLAYER = 1171;
inline constexpr int ID_DEFINE_FIRST_CHOICE = 1190;
inline constexpr int ID_DEFINE_LATER = 1210;  // "Do This Later"
inline constexpr int ID_DEFINE_NEVER = 1211;  // "Not necessary for this game, don't ask again."
// The radio button of `role` for `slot`, or 0 when the dialog has none.
int defineRadioId(int slot, PlayerRole role);

// Initialize Card Location Name (158).
inline constexpr int ID_CARD_LOCATION_LINE = 1220;
inline constexpr int ID_CARD_LOCATION_NAME = 1221;

// Initialize Player (154).
inline constexpr int ID_INIT_LINE = 1230;
inline constexpr int ID_INIT_NAME = 1231;
inline constexpr int ID_INIT_PASSWORD = 1233;

// Identify Player (152).
inline constexpr int ID_IDENTIFY_NAMES = 1241;
inline constexpr int ID_IDENTIFY_PASSWORD = 1243;

// Change Password (163).
inline constexpr int ID_CHANGE_PASSWORD = 1251;

inline constexpr const char* IDENTIFICATION_CAPTION = "Identification";
inline constexpr const char* WRONG_PASSWORD_TEXT =
    "Unrecognized password.  You only have observer privileges.  If you think this is incorrect, try to reload the "
    "saved game again.";
inline constexpr const char* CANCELLED_IDENTIFICATION_TEXT =
    "Unrecognized password.  You only have observer privileges.";
inline constexpr const char* NOT_IDENTIFIED_CAPTION = "Error";
inline constexpr const char* NOT_IDENTIFIED_TEXT = "You must be an identified player to change your password.";

DialogTemplate definePlayersTemplate();
DialogTemplate cardLocationNameTemplate();
DialogTemplate initializePlayerTemplate();
DialogTemplate identifyPlayerTemplate();
DialogTemplate changePasswordTemplate();

// Define Players: each click corrects the choices (correctRoleChoices); OK stores the roles,
// "Do This Later" stores nothing, "don't ask again" sets setupStage 1. Shows prompt 5.
class DefinePlayersDialog final : public PlayerDialog {
 public:
  DefinePlayersDialog(Player& player, Players& players);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;

 private:
  void showChoices();
  Players& players_;
  RoleChoices choices_ = DEFAULT_ROLE_CHOICES;
};

// The name of card location `slot` (2..7).
class CardLocationNameDialog final : public PlayerDialog {
 public:
  CardLocationNameDialog(Player& player, Players& players, int slot);
  void onInit() override;
  bool onOk() override;

 private:
  Players& players_;
  int slot_;
};

// Name and password of the slot that setupStage initialises; OK advances the stage, and the
// last one makes its slot the viewer.
class InitializePlayerDialog final : public PlayerDialog {
 public:
  InitializePlayerDialog(Player& player, Players& players);
  void onInit() override;
  bool onOk() override;

 private:
  Players& players_;
};

// Picks a Player or the Game Master and checks the password: the viewer is that slot when
// it matches, OBSERVER otherwise (and on Cancel).
class IdentifyPlayerDialog final : public PlayerDialog {
 public:
  IdentifyPlayerDialog(Player& player, Players& players);
  void onInit() override;
  bool onOk() override;
  void onCancel() override;

  // After OK: whether the password matched, and the name chosen.
  bool recognised() const { return recognised_; }
  const std::string& chosenName() const { return name_; }

 private:
  Players& players_;
  std::vector<int> listed_;  // the slot of each entry of the list
  bool recognised_ = false;
  std::string name_;
};

// A new password for the viewer's slot, with a new start index.
class ChangePasswordDialog final : public PlayerDialog {
 public:
  ChangePasswordDialog(Player& player, Players& players);
  bool onOk() override;

 private:
  Players& players_;
};

// "Deal a Card" and "View Your Hand" of the main window.
void setCardCommandsEnabled(Dialog& mainWindow, bool on);

// Run after every successful load of a saved game: the viewer becomes OBSERVER, then the
// players are defined, the next position initialised, or the user identified, as far as
// the game has got; the card commands are enabled when somebody is identified.
void identifyPlayers(Player& player, Players& players, Dialog& mainWindow);

// File -> "Change Password" (32837).
void changePassword(Player& player, Players& players);

}  // namespace brx
