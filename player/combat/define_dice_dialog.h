#pragma once

#include <optional>

#include "player/core/messages.h"
#include "player/core/preferences.h"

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
  struct Field {
    int id;
    int minValue;
    int maxValue;
    int Preferences::*setting;
  };
  static const Field COUNT;
  static const Field SIDES;
  std::optional<int> fieldValue(const Field& field) const;
  bool store(const Field& field);
  void spin(const Field& field, int delta);
};

// Interface -> "Define Dice" (and before a roll when the preference asks): the dialog with
// help context 27.
void defineDice(Player& player);

}  // namespace brx
