/*
 * Lays out the dialog of check boxes that choose what an ASCII report contains, in two framed
 * groups above an OK button.
 */
#include "resources/report_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

namespace {

using templates::control;
using templates::dialog;
using templates::okButton;

constexpr int ID_ASCII_MOVEMENT_GROUP = 1104;
constexpr int ID_ASCII_POSITION_GROUP = 1105;

// Fixes the size so that the boxes line up: from x 14 a box ends at 164, inside the frame's right
// edge at 174.
ControlSpec checkBox(int id, const char* text, int x, int y) {
  return control(id, ControlKind::CheckBox, text, x, y, 150, 10, STYLE_TAB_STOP);
}

}  // namespace

DialogTemplate asciiPreferencesTemplate() {
  DialogTemplate t = dialog(DLG_ASCII_PREFERENCES, "ASCII Save Preferences", 180, 176);
  // Boxes follow every 14 units, the first 12 below its frame's top. OK is 50 wide at 65, which
  // centres it in 180.
  t.controls = {
      control(ID_ASCII_MOVEMENT_GROUP, ControlKind::GroupBox, "Movement/Position Report", 6, 4, 168, 56),
      checkBox(ID_ASCII_ALT_UNIT_NAMES, "Include Alternate Unit Names", 14, 16),
      checkBox(ID_ASCII_ALT_HEX_NAMES, "Include Alternate Hex Names", 14, 30),
      checkBox(ID_ASCII_HIDDEN_MOVEMENT, "Report Hidden Movement", 14, 44),
      control(ID_ASCII_POSITION_GROUP, ControlKind::GroupBox, "Position Report", 6, 64, 168, 70),
      checkBox(ID_ASCII_STEP, "Include Step Information", 14, 76),
      checkBox(ID_ASCII_FACING, "Include Facing Information", 14, 90),
      checkBox(ID_ASCII_MAP_ORDER, "Sort Units by Position on Map", 14, 104),
      checkBox(ID_ASCII_SHOW_HIDDEN, "Show Hidden Units in Report", 14, 118),
      okButton(65, 154),
  };
  return t;
}

}  // namespace brx
