/*
 * Builds the templates of two player dialogs as fresh values on every call; both share one size
 * and one bottom row of buttons, and each ends with a cancel button shown as Close.
 */
#include "resources/history_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

using templates::cancelButton;
using templates::control;
using templates::dialog;

DialogTemplate gameHistoryTemplate() {
  DialogTemplate t = dialog(DLG_GAME_HISTORY, GAME_HISTORY_CAPTION, 300, 196);
  t.controls = {
      control(ID_HISTORY_FOLDER, ControlKind::Label, "", 6, 4, 288, 10),
      control(ID_HISTORY_TURNS, ControlKind::ListBox, "", 6, 16, 288, 152, STYLE_TAB_STOP | STYLE_NOTIFY | STYLE_VSCROLL),
      control(ID_HISTORY_REPLAY, ControlKind::DefaultButton, "Replay", 6, 174, 50, 14, STYLE_TAB_STOP),
      control(ID_HISTORY_OPEN, ControlKind::PushButton, "Open", 62, 174, 50, 14, STYLE_TAB_STOP),
      cancelButton(244, 174),
  };
  // cancelButton supplies the control and only its text is replaced here. back() means the last
  // entry, so the cancel button must stay last in the list or another control is renamed.
  t.controls.back().text = "Close";
  return t;
}

DialogTemplate recordListTemplate() {
  DialogTemplate t = dialog(DLG_RECORD_LIST, RECORD_LIST_CAPTION, 300, 196);
  t.controls = {
      control(ID_RECORD_LINES, ControlKind::ListBox, "", 6, 6, 288, 162, STYLE_TAB_STOP | STYLE_NOTIFY | STYLE_VSCROLL),
      control(ID_RECORD_BACK, ControlKind::PushButton, "Back", 6, 174, 40, 14, STYLE_TAB_STOP),
      control(ID_RECORD_STEP, ControlKind::DefaultButton, "Step", 50, 174, 40, 14, STYLE_TAB_STOP),
      control(ID_RECORD_POSITION, ControlKind::Label, "", 96, 177, 140, 10),
      cancelButton(244, 174),
  };
  t.controls.back().text = "Close";
  return t;
}

}  // namespace brx
