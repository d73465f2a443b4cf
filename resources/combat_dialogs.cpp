/*
 * Describes the dialogs for comments, dice and the comment password as data, each returned as a
 * new template. Four of the five use ID_COMMENT_TEXT for their text, so what that id holds depends
 * on the dialog. Ranges and length limits are stored in the controls, and helpers keep the paired
 * number fields, spin buttons and Encode buttons alike.
 */
#include "resources/combat_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

namespace {

using templates::cancelButton;
using templates::control;
using templates::dialog;
using templates::okButton;

// Static texts nobody addresses still get ids of their own.
constexpr int ID_DICE_COUNT_LABEL = 1260;
// The numbers up to 1262 serve the dice dialog, the next two the password dialog. The card dialogs
// use some of them too, so they are distinct within a dialog, not across all.
constexpr int ID_DICE_SIDES_LABEL = 1261;
constexpr int ID_DICE_NOTE = 1262;
constexpr int ID_PASSWORD_LABEL = 1263;
constexpr int ID_PASSWORD_NOTE = 1264;

// Each pair is given to both the number field and its spin button, so the two accept the same
// range.
constexpr int DICE_COUNT_LOW = 1, DICE_COUNT_HIGH = 20;
constexpr int DICE_SIDES_LOW = 2, DICE_SIDES_HIGH = 100;

// One id serves both dialogs with this button. At x 202 it ends at 252, in line with the right
// edge of the text above, 8 + 244.
ControlSpec encodeButton(int x, int y) {
  return control(ID_COMMENT_ENCODE, ControlKind::PushButton, "Encode", x, y, 50, 14, STYLE_TAB_STOP);
}

// Three characters are just enough for the highest value, 100. The length alone would still admit
// 999 or 0, so the range is stored as well.
ControlSpec numberField(int id, int x, int y, int low, int high) {
  ControlSpec c = control(id, ControlKind::Edit, "", x, y, 30, 12, STYLE_NUMBER | STYLE_TAB_STOP, 3);
  c.minValue = low;
  c.maxValue = high;
  return c;
}

// Placed by the caller against its field: the field at 84 is 30 wide, so the spin button starts at
// 114 with the same y and height.
ControlSpec spin(int id, int x, int y, int low, int high) {
  ControlSpec c = control(id, ControlKind::UpDown, "", x, y, 10, 12);
  c.minValue = low;
  c.maxValue = high;
  return c;
}

}  // namespace

DialogTemplate commentEntryTemplate() {
  DialogTemplate t = dialog(DLG_COMMENT_ENTRY, "Enter a Comment", 260, 170);
  t.controls = {
      control(ID_COMMENT_TEXT, ControlKind::MultiLineEdit, "", 8, 8, 244, 130, STYLE_TAB_STOP | STYLE_VSCROLL,
              COMMENT_ENTRY_LIMIT),
      okButton(8, 148),
      cancelButton(68, 148),
      encodeButton(202, 148),
  };
  return t;
}

// The note is one string joined from two literals and needs a height of 34 to wrap, where the
// one-line labels have 8. There is an OK button but no Cancel.
DialogTemplate defineDiceTemplate() {
  DialogTemplate t = dialog(DLG_DEFINE_DICE, "Define Dice", 200, 110);
  t.controls = {
      control(ID_DICE_COUNT_LABEL, ControlKind::Label, "Number of Dice:", 8, 10, 70, 8),
      numberField(ID_DICE_COUNT, 84, 8, DICE_COUNT_LOW, DICE_COUNT_HIGH),
      spin(ID_DICE_COUNT_SPIN, 114, 8, DICE_COUNT_LOW, DICE_COUNT_HIGH),
      control(ID_DICE_SIDES_LABEL, ControlKind::Label, "Number of Sides:", 8, 28, 70, 8),
      numberField(ID_DICE_SIDES, 84, 26, DICE_SIDES_LOW, DICE_SIDES_HIGH),
      spin(ID_DICE_SIDES_SPIN, 114, 26, DICE_SIDES_LOW, DICE_SIDES_HIGH),
      control(ID_DICE_NOTE, ControlKind::Label,
              "To save your definition as the default, select the \"File->Preferences\" menu item, and press "
              "\"OK\" from the preferences requester.",
              8, 46, 184, 34),
      okButton(75, 88),
  };
  return t;
}

// The field takes at most 8 characters and carries ID_COMMENT_TEXT, although here it holds the
// password and not a comment.
DialogTemplate commentPasswordTemplate() {
  DialogTemplate t = dialog(DLG_COMMENT_PASSWORD, "Encrypted Comment", 210, 80);
  t.controls = {
      control(ID_PASSWORD_LABEL, ControlKind::Label, "Enter password:", 8, 10, 60, 8),
      control(ID_COMMENT_TEXT, ControlKind::Edit, "", 72, 8, 70, 12, STYLE_TAB_STOP, 8),
      control(ID_PASSWORD_NOTE, ControlKind::Label, "Be sure to record this password separately", 8, 28, 194, 8),
      okButton(80, 58),
  };
  return t;
}

// The roll is shown read-only above and the remark is typed below, each with its own id and limit,
// so the two texts stay separate. OK and Encode are the only buttons.
DialogTemplate dieRollCommentTemplate() {
  DialogTemplate t = dialog(DLG_DIE_ROLL_COMMENT, "Enter a Comment", 260, 190);
  t.controls = {
      control(ID_DIE_ROLL_TEXT, ControlKind::MultiLineEdit, "", 8, 8, 244, 80, STYLE_READ_ONLY | STYLE_VSCROLL,
              DIE_ROLL_TEXT_LIMIT),
      control(ID_COMMENT_TEXT, ControlKind::MultiLineEdit, "", 8, 94, 244, 64, STYLE_TAB_STOP | STYLE_VSCROLL,
              DIE_ROLL_REMARK_LIMIT),
      okButton(8, 168),
      encodeButton(202, 168),
  };
  return t;
}

// Uses the same id and rectangle for the text as the entry dialog, but read-only and without a
// length limit given.
DialogTemplate commentWindowTemplate() {
  DialogTemplate t = dialog(DLG_COMMENT_WINDOW, "Comment", 260, 170);
  t.controls = {
      control(ID_COMMENT_TEXT, ControlKind::MultiLineEdit, "", 8, 8, 244, 130, STYLE_READ_ONLY | STYLE_VSCROLL),
      okButton(105, 148),
  };
  return t;
}

}  // namespace brx
