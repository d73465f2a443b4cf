#pragma once

#include "player/core/messages.h"
#include "player/core/preference_fields.h"

namespace brx {

struct Player;

// Define Dice (133): the number of dice (1..20) and of sides (2..100). Every accepted change
// takes effect at once: leaving a field, a spin click, OK. There is no Cancel; closing keeps
// what was stored. The definition becomes the default only through the Preferences dialog.
class DefineDiceDialog final : public PlayerDialog {
 public:
  explicit DefineDiceDialog(Player& player);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;

 private:
  static const PreferenceField COUNT;
  static const PreferenceField SIDES;
};

// Interface -> "Define Dice" (and before a roll when the preference asks): the dialog with
// help context 27.
void defineDice(Player& player);

}  // namespace brx
