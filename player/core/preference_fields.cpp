/*
 * Moves a number between a dialog's text control, the range of its field and the Preferences
 * member that the field points to, so one set of functions serves any such setting.
 */
#include "player/core/preference_fields.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/dialog.h"

namespace brx {

std::optional<int> preferenceFieldValue(const Dialog& dialog, const PreferenceField& field) {
  const std::string text = dialog.text(field.id);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12a" parses as 12 but stops before the a. A number too
  // large for int sets ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (value < field.minValue || value > field.maxValue) return std::nullopt;
  return value;
}

bool storePreferenceField(const Dialog& dialog, Preferences& prefs, const PreferenceField& field) {
  const std::optional<int> number = preferenceFieldValue(dialog, field);
  if (number) prefs.*field.setting = *number;
  return number.has_value();
}

void showPreferenceField(Dialog& dialog, const Preferences& prefs, const PreferenceField& field) {
  dialog.setText(field.id, std::to_string(prefs.*field.setting));
}

void spinPreferenceField(Dialog& dialog, Preferences& prefs, const PreferenceField& field, int from, int delta) {
  // Counts from the caller's value, not the stored setting. In a range of 1..20, 20 + 1 stays 20.
  prefs.*field.setting = std::clamp(from + delta, field.minValue, field.maxValue);
  showPreferenceField(dialog, prefs, field);
}

}  // namespace brx
