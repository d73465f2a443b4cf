#pragma once

#include "player/core/messages.h"
#include "player/core/preference_fields.h"

namespace brx {

struct Player;

// File -> "Preferences" (dialog 146). Every change takes effect at once: a click on a check
// box, a spin, leaving an edit field. OK saves the settings (the dice definition too);
// Cancel closes without saving, and what was changed stays in force until the program ends.
class PreferencesDialog final : public PlayerDialog {
 public:
  explicit PreferencesDialog(Player& player);

  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;

 private:
  static const PreferenceField SPEED;
  static const PreferenceField DELAY;

  // Leaving a field stores a valid value at once; a value the field does not accept waits
  // for OK, which refuses it with the standard validation message. (A box shown while the
  // focus is on its way to another control would leave the focus astray.)
  bool store(const PreferenceField& field);
  void spin(const PreferenceField& field, int delta);
  void flip(int id, bool Preferences::*setting);
};

// Runs the Preferences dialog. True when the map must be repainted because the direction
// line setting changed.
bool runPreferencesDialog(Player& player);

}  // namespace brx
