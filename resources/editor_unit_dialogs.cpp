#include "resources/editor_unit_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

using templates::control;

// Static texts carry ids of their own from 1301 on, so that a script can read them.

DialogTemplate editForcepoolsTemplate() {
  DialogTemplate t = templates::dialog(DLG_EDIT_FORCEPOOLS, "Edit Forcepools", 186, 96);
  t.controls = {
      control(1301, ControlKind::Label, "Forcepool Name:", 8, 10, 60, 9),
      control(ID_POOL_NAME, ControlKind::Edit, "", 70, 8, 108, 12, STYLE_TAB_STOP, 14),
      control(1302, ControlKind::Label, "Forcepool Number", 8, 28, 62, 9),
      control(ID_POOL_NUMBER, ControlKind::Edit, "", 70, 26, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(1303, ControlKind::Label, "Of:", 100, 28, 14, 9),
      control(ID_POOL_COUNT, ControlKind::Edit, "", 116, 26, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(1304, ControlKind::Label, "Unused:", 8, 46, 60, 9),
      control(ID_POOL_UNUSED, ControlKind::Edit, "", 70, 44, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(ID_POOL_PREVIOUS, ControlKind::PushButton, "Previous", 8, 62, 50, 14, STYLE_TAB_STOP),
      control(ID_POOL_NEXT, ControlKind::PushButton, "Next", 66, 62, 50, 14, STYLE_TAB_STOP),
      control(ID_POOL_ADD, ControlKind::PushButton, "Add Forcepoool", 124, 62, 54, 14, STYLE_TAB_STOP),
      templates::okButton(68, 80),
  };
  return t;
}

DialogTemplate addUnitsTemplate() {
  DialogTemplate t = templates::dialog(DLG_ADD_UNITS, "Add Units", 200, 70);
  t.controls = {
      control(ID_ADD_UNITS_PROMPT, ControlKind::Label, "", 8, 8, 184, 26),
      control(ID_ADD_UNITS_COUNT, ControlKind::Edit, "0", 8, 36, 50, 12, STYLE_TAB_STOP | STYLE_NUMBER, 4),
      templates::okButton(84, 52),
      templates::cancelButton(142, 52),
  };
  return t;
}

DialogTemplate editCardsTemplate() {
  DialogTemplate t = templates::dialog(DLG_EDIT_CARDS, "Edit Cards", 260, 200);
  t.controls = {
      control(1305, ControlKind::Label, "Edit Card Text:", 8, 8, 100, 9),
      control(ID_CARD_TEXT, ControlKind::MultiLineEdit, "", 8, 18, 244, 112, STYLE_TAB_STOP | STYLE_VSCROLL,
              1063),
      control(1306, ControlKind::Label, "Use Ctrl-Tab to tab within the card text.", 8, 132, 244, 9),
      control(1307, ControlKind::Label, "Card:", 8, 148, 22, 9),
      control(ID_CARD_NUMBER, ControlKind::Edit, "", 32, 146, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(ID_CARD_SPIN, ControlKind::UpDown, "", 56, 146, 10, 12),
      control(1308, ControlKind::Label, "Deck:", 76, 148, 22, 9),
      control(ID_DECK_NUMBER, ControlKind::Edit, "", 100, 146, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(ID_DECK_SPIN, ControlKind::UpDown, "", 124, 146, 10, 12),
      control(1309, ControlKind::Label, "Deck Name:", 8, 166, 44, 9),
      control(ID_DECK_NAME, ControlKind::Edit, "", 54, 164, 110, 12, STYLE_TAB_STOP, 20),
      control(ID_CARD_ADD, ControlKind::PushButton, "Add Card to Deck", 172, 146, 80, 14, STYLE_TAB_STOP),
      templates::okButton(202, 180),
  };
  return t;
}

}  // namespace brx
