/*
 * Edits the player's preferences in place: onInit() fills the controls from the current values,
 * and onCommand() writes clicks, spins and left fields straight back. SPEED and DELAY each tie a
 * control and its range to a Preferences member, so store() and spin() serve both number fields,
 * and flip() does the same for the check boxes through a member pointer. Saving happens only in
 * onOk(), once both numbers are accepted. runPreferencesDialog() compares the facing lines before
 * and after to tell its caller whether to repaint.
 */
#include "player/shell/preferences_dialog.h"

#include "platform/host.h"
#include "player/core/player.h"
#include "resources/player_dialogs.h"

namespace brx {

// The replay speed's spin stops at 1 like its field: a speed of 0 would be read back as
// "no setting" and reset the delay too.
const PreferenceField PreferencesDialog::SPEED = {ID_PREFS_REPLAY_SPEED, REPLAY_SPEED_MIN, REPLAY_SPEED_MAX,
                                                 &Preferences::replaySpeed};
const PreferenceField PreferencesDialog::DELAY = {ID_PREFS_REPLAY_DELAY, REPLAY_DELAY_MIN, REPLAY_DELAY_MAX,
                                                 &Preferences::replayDelay};

PreferencesDialog::PreferencesDialog(Player& player) : PlayerDialog(player, preferencesTemplate()) {}

void PreferencesDialog::onInit() {
  const Preferences& p = player().prefs;
  showPreferenceField(*this, p, SPEED);
  showPreferenceField(*this, p, DELAY);
  setChecked(ID_PREFS_AUTO_REPLAY, p.autoReplay);
  setChecked(ID_PREFS_NO_DIE_ROLLS, p.noDieRolls);
  setChecked(ID_PREFS_COMMENT_BEFORE_ROLLS, p.commentBeforeDieRolls);
  setChecked(ID_PREFS_DEFINE_DIE_BEFORE_ROLL, p.defineDieBeforeRoll);
  setChecked(ID_PREFS_FACING_LINES, player().state.facingLines);
  setFocus(SPEED.id);
}

void PreferencesDialog::onCommand(int id, ControlEvent event, int value) {
  switch (id) {
    case ID_PREFS_REPLAY_SPEED:
    case ID_PREFS_REPLAY_DELAY:
      if (event == ControlEvent::FocusOut) store(id == SPEED.id ? SPEED : DELAY);
      break;
    case ID_PREFS_REPLAY_SPEED_SPIN:
      if (event == ControlEvent::SpinDelta) spin(SPEED, value);
      break;
    case ID_PREFS_REPLAY_DELAY_SPIN:
      if (event == ControlEvent::SpinDelta) spin(DELAY, value);
      break;
    case ID_PREFS_AUTO_REPLAY:
      if (event == ControlEvent::Click) flip(id, &Preferences::autoReplay);
      break;
    case ID_PREFS_NO_DIE_ROLLS:
      if (event == ControlEvent::Click) flip(id, &Preferences::noDieRolls);
      break;
    case ID_PREFS_COMMENT_BEFORE_ROLLS:
      if (event == ControlEvent::Click) flip(id, &Preferences::commentBeforeDieRolls);
      break;
    case ID_PREFS_DEFINE_DIE_BEFORE_ROLL:
      if (event == ControlEvent::Click) flip(id, &Preferences::defineDieBeforeRoll);
      break;
    case ID_PREFS_FACING_LINES:
      if (event == ControlEvent::Click) {
        // The map draws from GameState; the preference follows it.
        GameState& s = player().state;
        s.facingLines = !s.facingLines;
        player().prefs.facingLines = s.facingLines;
        setChecked(id, s.facingLines);
      }
      break;
    default:
      break;
  }
}

// Both fields are stored again, since one may hold a value that was turned down when the focus
// left it. The first bad one gets the message and the focus, and false keeps the dialog open; a
// speed stored before a bad delay stays stored.
bool PreferencesDialog::onOk() {
  for (const PreferenceField* field : {&SPEED, &DELAY}) {
    if (!store(*field)) {
      player().host.messageBox(numberRangeText(field->minValue, field->maxValue), {}, MessageIcon::Warning,
                               MessageButtons::Ok);
      setFocus(field->id);
      return false;
    }
  }
  savePreferences(player());
  return true;
}

bool PreferencesDialog::store(const PreferenceField& field) {
  return storePreferenceField(*this, player().prefs, field);
}

// When the field holds no number, for example when it is empty, the step starts from the stored
// setting.
void PreferencesDialog::spin(const PreferenceField& field, int delta) {
  // From what the field shows when it holds a number, so that a typed value is stepped on.
  const int from = preferenceFieldValue(*this, field).value_or(player().prefs.*field.setting);
  spinPreferenceField(*this, player().prefs, field, from, delta);
}

void PreferencesDialog::flip(int id, bool Preferences::*setting) {
  bool& on = player().prefs.*setting;
  on = !on;
  setChecked(id, on);
}

bool runPreferencesDialog(Player& player) {
  // Taken before the dialog runs. Changes apply even after Cancel, so the comparison does not
  // depend on how the dialog closed. Two clicks on the box cancel out and give false.
  const bool lines = player.state.facingLines;
  PreferencesDialog dialog(player);
  runPlayerDialog(player, dialog);
  return player.state.facingLines != lines;
}

}  // namespace brx
