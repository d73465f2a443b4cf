#pragma once

#include <optional>

#include "player/core/preferences.h"

namespace brx {

class Dialog;

// A number field of a dialog that edits one preference in place (Preferences, Define Dice):
// its control, its range and the setting it holds.
struct PreferenceField {
  int id;
  int minValue;
  int maxValue;
  int Preferences::*setting;
};

// The field's number when it is one in the field's range.
std::optional<int> preferenceFieldValue(const Dialog& dialog, const PreferenceField& field);
// Stores the field's number in the setting when it is valid; false (the setting kept) when
// it is not.
bool storePreferenceField(const Dialog& dialog, Preferences& prefs, const PreferenceField& field);
// The field shows its setting.
void showPreferenceField(Dialog& dialog, const Preferences& prefs, const PreferenceField& field);
// One spin click: the setting becomes from + delta, held to the range, and the field shows it.
void spinPreferenceField(Dialog& dialog, Preferences& prefs, const PreferenceField& field, int from, int delta);

}  // namespace brx
