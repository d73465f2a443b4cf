/*
 * Takes a loaded game's players from undefined to identified, and decides which slot the viewer
 * is. identifyPlayers drives it: it resets the viewer, then lets setupStage choose between asking
 * for the roles, initialising one position and checking a password. The template functions lay out
 * the controls; the dialog classes read them back by the same ids and write into the shared
 * Players and the player's state. An onOk that returns false keeps its dialog open, as for an
 * empty password. The card commands start grayed and are enabled only after a viewer has been set.
 */
#include "player/players/players_dialogs.h"

#include "resources/template_builder.h"
#include <string>

#include "platform/host.h"
#include "player/core/player.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

using templates::cancelButton;
using templates::control;
using templates::dialog;
using templates::okButton;

// Static texts nobody addresses still get ids of their own, so that no two controls of a
// dialog share a state.
constexpr int ID_DEFINE_FIRST_LABEL = 1172;
constexpr int ID_DEFINE_SECOND_LINE = 1173;
// Gives 1182..1187, which stays below the radio buttons that begin at 1190.
constexpr int ID_DEFINE_LABEL = 1180;  // + slot, for slots 2..7
constexpr int ID_INIT_PASSWORD_LABEL = 1232;
constexpr int ID_IDENTIFY_NAME_LABEL = 1240;
constexpr int ID_IDENTIFY_PASSWORD_LABEL = 1242;
constexpr int ID_CHANGE_LABEL = 1250;


ControlSpec label(int id, std::string text, int x, int y, int width) {
  return control(id, ControlKind::Label, std::move(text), x, y, width, 8);
}

// An edit control rather than a label, without a tab stop: onInit fills it with setText, and
// tabbing goes straight to the fields that take input.
ControlSpec readOnlyLine(int id, int x, int y, int width) {
  return control(id, ControlKind::Edit, "", x, y, width, 12, STYLE_READ_ONLY);
}

ControlSpec nameField(int id, int x, int y) {
  return control(id, ControlKind::Edit, "", x, y, 100, 12, STYLE_TAB_STOP, PLAYER_NAME_MAX);
}

ControlSpec passwordField(int id, int x, int y) {
  return control(id, ControlKind::Edit, "", x, y, 70, 12, STYLE_TAB_STOP | STYLE_PASSWORD, PASSWORD_MAX);
}

// The caller passes STYLE_GROUP for the first button of a row, so that each row is a radio group
// of its own.
ControlSpec radio(int id, const char* text, int x, int y, int width, uint32_t style = 0) {
  return control(id, ControlKind::RadioButton, text, x, y, width, 10, STYLE_TAB_STOP | style);
}




// "#1:".."#8:" for slots 0..7.
std::string slotTag(int slot) { return "#" + std::to_string(slot + 1) + ":"; }

// Card locations and unused slots have no password to check, so they are left out of the list of
// names.
bool listedForIdentification(PlayerRole role) { return role == PlayerRole::Player || role == PlayerRole::GameMaster; }

}  // namespace

// The template, showChoices and onCommand all take their ids from here, so the layout and the
// click handling cannot drift apart. Slot 4 as Player gives 1190 + 3 * 2 + 1 = 1197; slot 7 as
// Card Location gives 1207, still below ID_DEFINE_LATER at 1210.
int defineRadioId(int slot, PlayerRole role) {
  if (slot == 0) {
    if (role == PlayerRole::GameMaster) return ID_DEFINE_GAME_MASTER;
    if (role == PlayerRole::Player) return ID_DEFINE_FIRST_PLAYER;
    return 0;
  }
  // Slot 1 has no buttons because it can only be a Player; the dialog shows a fixed line of text
  // for it.
  if (slot < 2 || slot >= PLAYER_SLOT_COUNT) return 0;
  const int base = ID_DEFINE_FIRST_CHOICE + 3 * (slot - 2);
  switch (role) {
    case PlayerRole::NotUsed: return base;
    case PlayerRole::Player: return base + 1;
    case PlayerRole::CardLocation: return base + 2;
    case PlayerRole::GameMaster: return 0;
  }
  // Reached only by a value outside the enum; the switch lists the roles without a default.
  return 0;
}

DialogTemplate definePlayersTemplate() {
  DialogTemplate t = dialog(DLG_DEFINE_PLAYERS, "Define Players", 250, 170);
  t.controls = {
      label(ID_DEFINE_FIRST_LABEL, "Player 1:", 8, 9, 40),
      radio(ID_DEFINE_GAME_MASTER, "Game Master", 52, 8, 60, STYLE_GROUP),
      radio(ID_DEFINE_FIRST_PLAYER, "Player", 116, 8, 50),
      label(ID_DEFINE_SECOND_LINE, "Player 2 can only be a Player", 8, 23, 200),
  };
  // Rows are 14 units apart: slot 2 sits at y 36 and slot 7 at y 106, clear of the OK button at
  // 128. A higher slot count would need the buttons moved down.
  for (int slot = 2; slot < PLAYER_SLOT_COUNT; ++slot) {
    const int y = 8 + 14 * slot;
    t.controls.push_back(label(ID_DEFINE_LABEL + slot, "Player " + std::to_string(slot + 1) + ":", 8, y + 1, 40));
    t.controls.push_back(radio(defineRadioId(slot, PlayerRole::NotUsed), "Not Used", 52, y, 60, STYLE_GROUP));
    t.controls.push_back(radio(defineRadioId(slot, PlayerRole::Player), "Player", 116, y, 50));
    t.controls.push_back(radio(defineRadioId(slot, PlayerRole::CardLocation), "Card Location", 170, y, 74));
  }
  t.controls.push_back(okButton(8, 128));
  t.controls.push_back(
      control(ID_DEFINE_LATER, ControlKind::PushButton, "Do This Later", 64, 128, 64, 14, STYLE_TAB_STOP));
  t.controls.push_back(control(ID_DEFINE_NEVER, ControlKind::PushButton,
                               "Not necessary for this game, don't ask again.", 8, 148, 234, 14, STYLE_TAB_STOP));
  return t;
}

DialogTemplate cardLocationNameTemplate() {
  DialogTemplate t = dialog(DLG_CARD_LOCATION_NAME, "Initialize Card Location Name", 200, 66);
  t.controls = {
      readOnlyLine(ID_CARD_LOCATION_LINE, 8, 8, 184),
      nameField(ID_CARD_LOCATION_NAME, 8, 26),
      okButton(75, 46),
  };
  return t;
}

// OK is the only button, and it refuses an empty password.
DialogTemplate initializePlayerTemplate() {
  DialogTemplate t = dialog(DLG_INITIALIZE_PLAYER, "Initialize Player", 200, 90);
  t.controls = {
      readOnlyLine(ID_INIT_LINE, 8, 8, 184),
      nameField(ID_INIT_NAME, 8, 24),
      label(ID_INIT_PASSWORD_LABEL, "Enter a password", 8, 44, 80),
      passwordField(ID_INIT_PASSWORD, 92, 42),
      okButton(75, 70),
  };
  return t;
}

DialogTemplate identifyPlayerTemplate() {
  DialogTemplate t = dialog(DLG_IDENTIFY_PLAYER, "Identify Player", 200, 84);
  t.controls = {
      label(ID_IDENTIFY_NAME_LABEL, "Select your name", 8, 10, 80),
      control(ID_IDENTIFY_NAMES, ControlKind::DropDownList, "", 92, 8, 100, 80, STYLE_TAB_STOP),
      label(ID_IDENTIFY_PASSWORD_LABEL, "Enter your Password:", 8, 32, 80),
      passwordField(ID_IDENTIFY_PASSWORD, 92, 30),
      okButton(44, 62),
      cancelButton(106, 62),
  };
  return t;
}

DialogTemplate changePasswordTemplate() {
  DialogTemplate t = dialog(DLG_CHANGE_PASSWORD, "Change Password", 200, 60);
  t.controls = {
      label(ID_CHANGE_LABEL, "Enter your new Password:", 8, 12, 100),
      passwordField(ID_CHANGE_PASSWORD, 112, 10),
      okButton(44, 38),
      cancelButton(106, 38),
  };
  return t;
}

DefinePlayersDialog::DefinePlayersDialog(Player& player, Players& players)
    : PlayerDialog(player, definePlayersTemplate()), players_(players) {}

// Starts from the default choices each time, not from the roles in players_, so clicks made before
// "Do This Later" are forgotten.
void DefinePlayersDialog::onInit() {
  choices_ = DEFAULT_ROLE_CHOICES;
  showChoices();
  showPrompt(player(), PROMPT_DEFINE_PLAYERS);
}

// Slot 1 yields id 0 and is skipped. The rows are all checked again because one click can change
// the role of other slots too.
void DefinePlayersDialog::showChoices() {
  for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
    if (const int id = defineRadioId(slot, choices_[static_cast<size_t>(slot)])) checkRadio(id);
}

// Finds the slot and role of a click by trying each pair against defineRadioId: 1196 matches slot
// 4 as Not Used. The corrected choices are then shown again, so a click that breaks the rules is
// visibly undone.
void DefinePlayersDialog::onCommand(int id, ControlEvent event, int /*value*/) {
  if (event != ControlEvent::Click) return;
  if (id == ID_DEFINE_LATER) {
    // Ends without onOk, so no role is stored and setupStage keeps its value; the next load asks
    // again.
    endDialog(ID_DEFINE_LATER);
    return;
  }
  if (id == ID_DEFINE_NEVER) {
    // This stage makes identifyPlayers skip both the definition and the initialisation on later
    // loads.
    players_.setupStage = SETUP_NOT_USED;
    endDialog(ID_DEFINE_NEVER);
    return;
  }
  for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
    for (PlayerRole role :
         {PlayerRole::NotUsed, PlayerRole::Player, PlayerRole::CardLocation, PlayerRole::GameMaster})
      if (defineRadioId(slot, role) == id) {
        choices_ = correctRoleChoices(choices_, slot, role);
        showChoices();
        return;
      }
}

bool DefinePlayersDialog::onOk() {
  // No radio button stands for slot 1, so its role is set here whatever the choices hold.
  choices_[1] = PlayerRole::Player;
  for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
    players_.slots[static_cast<size_t>(slot)].role = choices_[static_cast<size_t>(slot)];
  return true;
}

CardLocationNameDialog::CardLocationNameDialog(Player& player, Players& players, int slot)
    : PlayerDialog(player, cardLocationNameTemplate()), players_(players), slot_(slot) {}

void CardLocationNameDialog::onInit() {
  setText(ID_CARD_LOCATION_LINE, "Enter the name of Card Location " + slotTag(slot_));
  setFocus(ID_CARD_LOCATION_NAME);
}

bool CardLocationNameDialog::onOk() {
  // An empty name is accepted; only passwords are required.
  if (PlayerSlot* s = players_.slot(slot_)) s->setName(text(ID_CARD_LOCATION_NAME));
  return true;
}

InitializePlayerDialog::InitializePlayerDialog(Player& player, Players& players)
    : PlayerDialog(player, initializePlayerTemplate()), players_(players) {}

void InitializePlayerDialog::onInit() {
  setText(ID_INIT_LINE, "Enter the name of Player " + slotTag(slotOfStage(players_.setupStage)));
  setFocus(ID_INIT_NAME);
}

// Returning true closes the dialog even when the stage names no slot, and then nothing is stored.
// The name is written before the password is checked, so a refused OK has already stored it; the
// next OK writes it again.
bool InitializePlayerDialog::onOk() {
  const int stage = players_.setupStage;
  PlayerSlot* s = players_.slot(slotOfStage(stage));
  if (!s) return true;
  s->setName(text(ID_INIT_NAME));
  const std::string password = text(ID_INIT_PASSWORD);
  if (password.empty()) {
    showMessage(player(), MSG_PASSWORD_REQUIRED);
    return false;
  }
  // The password must be set before the stage moves on, as a position that has been passed is not
  // offered for initialisation again.
  setPassword(s->password, password, player().random);
  players_.setupStage = nextSetupStage(players_, stage);
  // Uses the stage saved on entry, since setupStage no longer names this slot. If stage 3 is the
  // last one, its slot 2 becomes the viewer without a separate identification.
  if (players_.setupStage == SETUP_DONE) player().state.viewer = slotOfStage(stage);
  return true;
}

IdentifyPlayerDialog::IdentifyPlayerDialog(Player& player, Players& players)
    : PlayerDialog(player, identifyPlayerTemplate()), players_(players) {}

// Fills the list and listed_ in step, so that entry n of the list belongs to slot listed_[n].
// Adding to one without the other would check the password of the wrong slot.
void IdentifyPlayerDialog::onInit() {
  clearItems(ID_IDENTIFY_NAMES);
  listed_.clear();
  for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot) {
    const PlayerSlot& s = players_.slots[static_cast<size_t>(slot)];
    if (!listedForIdentification(s.role)) continue;
    addItem(ID_IDENTIFY_NAMES, s.nameText());
    listed_.push_back(slot);
  }
  if (!listed_.empty()) setSelection(ID_IDENTIFY_NAMES, 0);
  setFocus(ID_IDENTIFY_PASSWORD);
}

// Returns true even for a wrong password: there is one try per load, and the caller tells the
// outcome from recognised().
bool IdentifyPlayerDialog::onOk() {
  const int entry = selection(ID_IDENTIFY_NAMES);
  recognised_ = false;
  // With nothing selected or an empty list there is no slot to check, so the user stays an
  // observer.
  if (entry < 0 || static_cast<size_t>(entry) >= listed_.size()) {
    player().state.viewer = OBSERVER;
    return true;
  }
  const int slot = listed_[static_cast<size_t>(entry)];
  const PlayerSlot& s = players_.slots[static_cast<size_t>(slot)];
  name_ = s.nameText();
  recognised_ = checkPassword(s.password, text(ID_IDENTIFY_PASSWORD));
  player().state.viewer = recognised_ ? slot : OBSERVER;
  return true;
}

void IdentifyPlayerDialog::onCancel() {
  recognised_ = false;
  player().state.viewer = OBSERVER;
}

ChangePasswordDialog::ChangePasswordDialog(Player& player, Players& players)
    : PlayerDialog(player, changePasswordTemplate()), players_(players) {}

// Writes to the viewer's slot, so the viewer must be set beforehand; when it names no slot, OK
// closes the dialog and stores nothing.
bool ChangePasswordDialog::onOk() {
  const std::string password = text(ID_CHANGE_PASSWORD);
  if (password.empty()) {
    showMessage(player(), MSG_PASSWORD_REQUIRED);
    return false;
  }
  if (PlayerSlot* s = players_.slot(player().state.viewer)) setPassword(s->password, password, player().random);
  return true;
}

// The menu state is the reverse of the argument: on means not grayed. Both commands change
// together.
void setCardCommandsEnabled(Dialog& mainWindow, bool on) {
  mainWindow.setMenuGrayed(CMD_DEAL_CARD, !on);
  mainWindow.setMenuGrayed(CMD_VIEW_HAND, !on);
}

void identifyPlayers(Player& player, Players& players, Dialog& mainWindow) {
  player.state.viewer = OBSERVER;
  // Nobody is identified yet, whatever the game loaded before allowed.
  setCardCommandsEnabled(mainWindow, false);

  // Definition comes first because the initialisation below needs the roles, and both can happen
  // in the same load.
  if (!players.defined() && players.setupStage != SETUP_NOT_USED) {
    DefinePlayersDialog define(player, players);
    runPlayerDialog(player, define, HELP_DEFINE_PLAYERS);
    // Starts at 2, since slots 0 and 1 cannot be card locations. Each location gets a dialog of
    // its own, in slot order.
    for (int slot = 2; slot < PLAYER_SLOT_COUNT; ++slot) {
      if (players.slots[static_cast<size_t>(slot)].role != PlayerRole::CardLocation) continue;
      CardLocationNameDialog name(player, players, slot);
      runPlayerDialog(player, name);
    }
  }

  // One position per load: after its dialog the function returns, so the next player reloads the
  // game to enter a password. The return also spares the last player from identifying right after
  // choosing one.
  if (players.defined() && players.setupStage != SETUP_NOT_USED && players.setupStage != SETUP_DONE) {
    InitializePlayerDialog initialize(player, players);
    runPlayerDialog(player, initialize);
    if (players.setupStage == SETUP_DONE)
      setCardCommandsEnabled(mainWindow, true);
    else
      showPrompt(player, PROMPT_MORE_PLAYERS);
    return;
  }

  // Stops here when the players are still undefined or not used; the viewer remains OBSERVER and
  // the commands stay grayed.
  if (players.setupStage != SETUP_DONE) return;
  IdentifyPlayerDialog identify(player, players);
  const int result = runPlayerDialog(player, identify, HELP_IDENTIFY_PLAYER);
  std::string text;
  // ID_OK alone is not enough, because the dialog also closes with OK on a wrong password.
  if (result == ID_OK && identify.recognised())
    text = "Welcome, " + identify.chosenName() + ".";
  else
    text = result == ID_OK ? WRONG_PASSWORD_TEXT : CANCELLED_IDENTIFICATION_TEXT;
  player.host.messageBox(text, IDENTIFICATION_CAPTION, MessageIcon::Information, MessageButtons::Ok);
  // The dialog has already set the viewer; this only carries the result over to the menu.
  if (player.state.viewer != OBSERVER) setCardCommandsEnabled(mainWindow, true);
}

void changePassword(Player& player, Players& players) {
  ChangePasswordDialog dialog(player, players);
  runPlayerDialog(player, dialog);
}

}  // namespace brx
