/*
 * Builds the templates for defining units, drawing their images, and editing forcepools and cards.
 * Each call assembles a new template and returns it by value, so a caller may alter its own
 * without touching the next one. Define Units is laid out by loops that compute ids and positions
 * from the constants in the header; the other four are fixed lists. Handlers find a control by the
 * same id arithmetic, so loops and header must change together.
 */
#include "resources/editor_unit_dialogs.h"

#include "resources/template_builder.h"

#include <string>

namespace brx {

using templates::control;

// Static texts carry ids of their own from 1301 on, so that a script can read them.

DialogTemplate defineUnitsTemplate() {
  DialogTemplate t = templates::dialog(DLG_DEFINE_UNITS, "Define Units", 500, 420);
  t.hasClientSurface = true;
  t.controls.push_back(control(1320, ControlKind::GroupBox, "Value Names", 4, 2, 260, 38));
  // Six columns, 42 units apart. The last starts at 10 + 42 * 5 = 220 and ends at 256, inside the
  // group box that ends at 264. Each name edit has its Total button directly below, and both ids
  // advance with v: 1003 to 1008 and 1095 to 1100.
  for (int v = 0; v < 6; ++v) {
    t.controls.push_back(control(ID_VALUE_NAME_FIRST + v, ControlKind::Edit, "", 10 + 42 * v, 12, 36, 12, STYLE_TAB_STOP, 4));
    t.controls.push_back(control(ID_TOTAL_MODE_FIRST + v, ControlKind::PushButton, "Total", 10 + 42 * v, 25, 36, 12));
  }
  // The palette is drawn by the dialog at client pixels (24, 96), 336 x 120.
  t.controls.push_back(control(1321, ControlKind::GroupBox, "Step 1=LMB,2=RMB,3=Shift-LMB,4=Shift RMB,5=Ctrl-LMB,6=Ctrl-RMB",
                               4, 42, 260, 88));
  t.controls.push_back(control(ID_PALETTE_SPIN, ControlKind::UpDown, "", 80, 117, 30, 10, STYLE_HORIZONTAL));
  t.controls.push_back(control(1322, ControlKind::Label, "Unit Number:", 270, 6, 62, 9));
  t.controls.push_back(control(ID_UNIT_NUMBER, ControlKind::Edit, "", 334, 4, 36, 12, STYLE_READ_ONLY | STYLE_NUMBER));
  t.controls.push_back(control(ID_SELECT_NEXT_UNIT, ControlKind::PushButton, "Select Next Unit", 376, 3, 70, 14, STYLE_TAB_STOP));
  t.controls.push_back(control(1323, ControlKind::Label, "Primary Name:", 270, 24, 62, 9));
  t.controls.push_back(control(ID_PRIMARY_NAME, ControlKind::Edit, "", 334, 22, 70, 12, STYLE_TAB_STOP, 11));
  t.controls.push_back(control(1324, ControlKind::Label, "Alternate Name:", 270, 40, 62, 9));
  t.controls.push_back(control(ID_ALTERNATE_NAME, ControlKind::Edit, "", 334, 38, 70, 12, STYLE_TAB_STOP, 11));
  // The step rows: label, six values, Used, the image number; the image is drawn beside.
  for (int s = 1; s <= 6; ++s) {
    // Step 1 sits at 140 and step 6 at 140 + 18 * 5 = 230, ending at 242, above the buttons at
    // 256. The pitch has little room to grow: 21 would put the last row at 245 to 257.
    const int y = STEP_ROW_TOP + STEP_ROW_PITCH * (s - 1);
    // Gives the labels ids 1331 to 1336, clear of the 1320 to 1324 used above.
    t.controls.push_back(control(1330 + s, ControlKind::Label, s == 1 ? "Step 1   (Always Used)" : "Step " + std::to_string(s),
                                 196, y + 2, 92, 9));
    // Ids run through a whole step before the next begins: step 2 starts at 1009 + 6 = 1015, and
    // step 6 ends at 1009 + 30 + 5 = 1044. The last edit ends at 290 + 110 + 20 = 420, just before
    // the Used box at 424.
    for (int v = 0; v < 6; ++v)
      t.controls.push_back(control(ID_UNIT_VALUE_FIRST + 6 * (s - 1) + v, ControlKind::Edit, "", 290 + 22 * v, y, 20, 12,
                                   STYLE_TAB_STOP | STYLE_NUMBER, 3));
    // Step 1 is always used and gets no box. The test also keeps ids apart, because usedBoxId(1)
    // would work out as 1119 - 2 = 1117, the number of step 2.
    if (s > 1) t.controls.push_back(control(usedBoxId(s), ControlKind::CheckBox, "Used", 424, y + 1, 29, 10, STYLE_TAB_STOP));
    // Ends at unit 454 + 24 = 478. At 2 pixels per unit that is pixel 956, right before
    // STEP_IMAGE_LEFT at 960, where the step images are drawn.
    t.controls.push_back(control(ID_STEP_IMAGE_FIRST + s - 1, ControlKind::Edit, "", 454, y, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER));
  }
  t.controls.push_back(control(ID_UNIT_LIST, ControlKind::ListBox, "", 4, 278, 360, 136, STYLE_NOTIFY | STYLE_VSCROLL | STYLE_TAB_STOP));
  // back() is the list box only while this line directly follows its push_back; a control added in
  // between would receive the tab stops instead. The nine stops separate up to ten columns and
  // must keep rising.
  t.controls.back().tabStops = {36, 134, 147, 164, 181, 198, 215, 245, 275};
  t.controls.push_back(control(ID_UNIT_COPY, ControlKind::PushButton, "Copy", 196, 256, 50, 14, STYLE_TAB_STOP));
  t.controls.push_back(control(ID_UNIT_PASTE, ControlKind::PushButton, "Paste", 252, 256, 50, 14, STYLE_TAB_STOP));
  t.controls.push_back(control(ID_UNIT_COPY_TO_NEXT, ControlKind::PushButton, "Copy to Next", 308, 256, 60, 14, STYLE_TAB_STOP));
  t.controls.push_back(control(ID_UNIT_IMAGES, ControlKind::PushButton, "Unit Images", 376, 256, 60, 14, STYLE_TAB_STOP));
  t.controls.push_back(templates::okButton(440, 398));
  return t;
}

DialogTemplate unitEditorTemplate() {
  // The stamps, glyphs, colour display, image grid and enlarged image are drawn by the
  // dialog at fixed client pixels; the controls sit around them.
  DialogTemplate t = templates::dialog(DLG_UNIT_EDITOR, "Unit Editor", 240, 190);
  // All controls lie at y = 76 or lower, and below the number row they keep to x = 152 and beyond.
  // The rest of the surface is left for what the dialog draws, so a control moved there would
  // cover it.
  t.hasClientSurface = true;
  t.controls = {
      control(1350, ControlKind::Label, "Unit Number:", 62, 78, 50, 9),
      control(ID_IMAGE_NUMBER, ControlKind::Edit, "", 114, 76, 30, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(ID_PALETTE_SPIN, ControlKind::UpDown, "", 200, 76, 30, 10, STYLE_HORIZONTAL),
      control(ID_UNIT_COPY, ControlKind::PushButton, "Copy", 152, 92, 70, 14, STYLE_TAB_STOP),
      control(ID_UNIT_PASTE, ControlKind::PushButton, "Paste", 152, 108, 70, 14, STYLE_TAB_STOP),
      control(ID_SWAP_COLOURS, ControlKind::PushButton, "FGnd <--> BGnd", 152, 124, 70, 14, STYLE_TAB_STOP),
      control(ID_IMAGE_BORDER, ControlKind::PushButton, "Border", 152, 140, 34, 14, STYLE_TAB_STOP),
      control(ID_IMAGE_FILL, ControlKind::PushButton, "Fill", 188, 140, 34, 14, STYLE_TAB_STOP),
      control(ID_IMAGE_UNDO, ControlKind::PushButton, "Undo", 152, 156, 34, 14, STYLE_TAB_STOP),
      templates::okButton(188, 172),
  };
  return t;
}

// Only the name can be typed; number, count and unused are read-only displays. OK is the sole
// closing button, with no Cancel beside it.
DialogTemplate editForcepoolsTemplate() {
  DialogTemplate t = templates::dialog(DLG_EDIT_FORCEPOOLS, "Edit Forcepools", 186, 96);
  t.controls = {
      control(1301, ControlKind::Label, "Forcepool Name:", 8, 10, 66, 9),
      control(ID_POOL_NAME, ControlKind::Edit, "", 76, 8, 102, 12, STYLE_TAB_STOP, 14),
      control(1302, ControlKind::Label, "Forcepool Number", 8, 28, 66, 9),
      control(ID_POOL_NUMBER, ControlKind::Edit, "", 76, 26, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(1303, ControlKind::Label, "Of:", 104, 28, 14, 9),
      control(ID_POOL_COUNT, ControlKind::Edit, "", 120, 26, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(1304, ControlKind::Label, "Unused:", 8, 46, 66, 9),
      control(ID_POOL_UNUSED, ControlKind::Edit, "", 76, 44, 24, 12, STYLE_READ_ONLY | STYLE_NUMBER),
      control(ID_POOL_PREVIOUS, ControlKind::PushButton, "Previous", 8, 62, 48, 14, STYLE_TAB_STOP),
      control(ID_POOL_NEXT, ControlKind::PushButton, "Next", 60, 62, 48, 14, STYLE_TAB_STOP),
      control(ID_POOL_ADD, ControlKind::PushButton, "Add Forcepoool", 112, 62, 66, 14, STYLE_TAB_STOP),
      templates::okButton(68, 80),
  };
  return t;
}

// The prompt has no text in the template and must be given one when the dialog is shown. The count
// starts at 0, so OK without typing asks for no units.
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

// Tab moves between controls in a dialog, which is why the hint under the text names Ctrl-Tab.
// Each spin touches the read-only number it belongs to: 32 + 24 = 56 for the card, 100 + 24 = 124
// for the deck. Move them as pairs.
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
