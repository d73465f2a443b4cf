#include "player/combat/define_dice_dialog.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/host.h"
#include "player/core/player.h"
#include "resources/combat_dialogs.h"

namespace brx {

namespace {

std::optional<int> parseNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The standard validation message of a number field.
void showRangeMessage(Player& player, int minValue, int maxValue) {
  player.host.messageBox(numberRangeText(minValue, maxValue), {}, MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace

const DefineDiceDialog::Field DefineDiceDialog::COUNT = {ID_DICE_COUNT, DICE_COUNT_MIN, DICE_COUNT_MAX,
                                                         &Preferences::diceCount};
const DefineDiceDialog::Field DefineDiceDialog::SIDES = {ID_DICE_SIDES, DICE_SIDES_MIN, DICE_SIDES_MAX,
                                                         &Preferences::diceSides};

DefineDiceDialog::DefineDiceDialog(Player& player) : PlayerDialog(player, defineDiceTemplate()) {}

void DefineDiceDialog::onInit() {
  setText(COUNT.id, std::to_string(player().prefs.*COUNT.setting));
  setText(SIDES.id, std::to_string(player().prefs.*SIDES.setting));
  setFocus(COUNT.id);
}

void DefineDiceDialog::onCommand(int id, ControlEvent event, int value) {
  const Field* field = id == COUNT.id || id == ID_DICE_COUNT_SPIN ? &COUNT
                       : id == SIDES.id || id == ID_DICE_SIDES_SPIN ? &SIDES
                                                                     : nullptr;
  if (field == nullptr) return;
  if (id == field->id && event == ControlEvent::FocusOut && !store(*field)) {
    // The standard validation: its message, and the field keeps the focus.
    showRangeMessage(player(), field->minValue, field->maxValue);
    setFocus(field->id);
  } else if (id != field->id && event == ControlEvent::SpinDelta) {
    spin(*field, value);
  }
}

bool DefineDiceDialog::onOk() {
  for (const Field* field : {&COUNT, &SIDES}) {
    if (!store(*field)) {
      showRangeMessage(player(), field->minValue, field->maxValue);
      setFocus(field->id);
      return false;
    }
  }
  return true;
}

std::optional<int> DefineDiceDialog::fieldValue(const Field& field) const {
  const std::optional<int> number = parseNumber(text(field.id));
  if (!number || *number < field.minValue || *number > field.maxValue) return std::nullopt;
  return number;
}

bool DefineDiceDialog::store(const Field& field) {
  const std::optional<int> number = fieldValue(field);
  if (number) player().prefs.*field.setting = *number;
  return number.has_value();
}

void DefineDiceDialog::spin(const Field& field, int delta) {
  // From the stored setting: a field left with a wrong entry is overwritten by the spin.
  int& setting = player().prefs.*field.setting;
  setting = std::clamp(setting + delta, field.minValue, field.maxValue);
  setText(field.id, std::to_string(setting));
}

void defineDice(Player& player) {
  DefineDiceDialog dialog(player);
  runPlayerDialog(player, dialog, HELP_DEFINE_DICE);
}

}  // namespace brx
