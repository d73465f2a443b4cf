/*
 * Edits the two dice preferences through a dialog whose number fields share one set of code. A
 * PreferenceField ties a control to its limits and its setting, so the handlers work on whichever
 * field is concerned. Changes go straight into the player's preferences, with no working copy to
 * discard.
 */
#include "player/combat/define_dice_dialog.h"

#include "platform/host.h"
#include "player/core/player.h"
#include "resources/combat_dialogs.h"

namespace brx {

namespace {

// The standard validation message of a number field.
void showRangeMessage(Player& player, int minValue, int maxValue) {
  player.host.messageBox(numberRangeText(minValue, maxValue), {}, MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace

const PreferenceField DefineDiceDialog::COUNT = {ID_DICE_COUNT, DICE_COUNT_MIN, DICE_COUNT_MAX, &Preferences::diceCount};
const PreferenceField DefineDiceDialog::SIDES = {ID_DICE_SIDES, DICE_SIDES_MIN, DICE_SIDES_MAX, &Preferences::diceSides};

DefineDiceDialog::DefineDiceDialog(Player& player) : PlayerDialog(player, defineDiceTemplate()) {}

void DefineDiceDialog::onInit() {
  showPreferenceField(*this, player().prefs, COUNT);
  showPreferenceField(*this, player().prefs, SIDES);
  setFocus(COUNT.id);
}

void DefineDiceDialog::onCommand(int id, ControlEvent event, int value) {
  // A field and its spin button lead to the same entry, and the id comparisons below tell the two
  // apart; other controls are ignored.
  const PreferenceField* field = id == COUNT.id || id == ID_DICE_COUNT_SPIN ? &COUNT
                       : id == SIDES.id || id == ID_DICE_SIDES_SPIN ? &SIDES
                                                                     : nullptr;
  if (field == nullptr) return;
  // The store happens inside the condition: leaving a field saves a valid entry, and only a
  // refused one reaches the message.
  if (id == field->id && event == ControlEvent::FocusOut && !storePreferenceField(*this, player().prefs, *field)) {
    // The standard validation: its message, and the field keeps the focus.
    showRangeMessage(player(), field->minValue, field->maxValue);
    setFocus(field->id);
  } else if (id != field->id && event == ControlEvent::SpinDelta) {
    // From the stored setting: a field left with a wrong entry is overwritten by the spin.
    spinPreferenceField(*this, player().prefs, *field, player().prefs.*field->setting, value);
  }
}

bool DefineDiceDialog::onOk() {
  // Count is stored before sides, so a good count stays stored even when a bad side number then
  // stops OK.
  for (const PreferenceField* field : {&COUNT, &SIDES}) {
    if (!storePreferenceField(*this, player().prefs, *field)) {
      showRangeMessage(player(), field->minValue, field->maxValue);
      setFocus(field->id);
      return false;
    }
  }
  return true;
}

void defineDice(Player& player) {
  DefineDiceDialog dialog(player);
  runPlayerDialog(player, dialog, HELP_DEFINE_DICE);
}

}  // namespace brx
