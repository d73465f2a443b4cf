#include "player/shell/preferences_dialog.h"

#include <algorithm>
#include <charconv>

#include "platform/host.h"
#include "player/core/player.h"
#include "resources/player_dialogs.h"

namespace brx {

namespace {

std::optional<int> parseNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// The replay speed's spin stops at 1 like its field: a speed of 0 would be read back as
// "no setting" and reset the delay too.
const PreferencesDialog::Field PreferencesDialog::SPEED = {ID_PREFS_REPLAY_SPEED, REPLAY_SPEED_MIN,
                                                           REPLAY_SPEED_MAX, &Preferences::replaySpeed};
const PreferencesDialog::Field PreferencesDialog::DELAY = {ID_PREFS_REPLAY_DELAY, REPLAY_DELAY_MIN,
                                                           REPLAY_DELAY_MAX, &Preferences::replayDelay};

PreferencesDialog::PreferencesDialog(Player& player) : PlayerDialog(player, preferencesTemplate()) {}

void PreferencesDialog::onInit() {
  const Preferences& p = player().prefs;
  setText(SPEED.id, std::to_string(p.*SPEED.setting));
  setText(DELAY.id, std::to_string(p.*DELAY.setting));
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

bool PreferencesDialog::onOk() {
  for (const Field* field : {&SPEED, &DELAY}) {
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

std::optional<int> PreferencesDialog::fieldValue(const Field& field) const {
  const std::optional<int> number = parseNumber(text(field.id));
  if (!number || *number < field.minValue || *number > field.maxValue) return std::nullopt;
  return number;
}

bool PreferencesDialog::store(const Field& field) {
  const std::optional<int> number = fieldValue(field);
  if (number) player().prefs.*field.setting = *number;
  return number.has_value();
}

void PreferencesDialog::spin(const Field& field, int delta) {
  // From what the field shows when it holds a number, so that a typed value is stepped on.
  int& setting = player().prefs.*field.setting;
  const int from = fieldValue(field).value_or(setting);
  setting = std::clamp(from + delta, field.minValue, field.maxValue);
  setText(field.id, std::to_string(setting));
}

void PreferencesDialog::flip(int id, bool Preferences::*setting) {
  bool& on = player().prefs.*setting;
  on = !on;
  setChecked(id, on);
}

bool runPreferencesDialog(Player& player) {
  const bool lines = player.state.facingLines;
  PreferencesDialog dialog(player);
  runPlayerDialog(player, dialog);
  return player.state.facingLines != lines;
}

}  // namespace brx
