/*
 * Builds the question dialog from a read-only text box, empty at first, and a row of three
 * buttons.
 */
#include "resources/turn_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

DialogTemplate turnQuestionTemplate() {
  using templates::control;
  DialogTemplate t = templates::dialog(DLG_TURN_QUESTION, TURN_QUESTION_CAPTION, 240, 124);
  // Buttons 60 wide with gaps of 10 fill 20 to 220, centred in the width of 240.
  t.controls = {
      control(ID_TURN_TEXT, ControlKind::MultiLineEdit, "", 6, 6, 228, 90, STYLE_READ_ONLY),
      control(ID_TURN_YES, ControlKind::DefaultButton, "Yes", 20, 104, 60, 14, STYLE_TAB_STOP),
      control(ID_TURN_NO, ControlKind::PushButton, "No", 90, 104, 60, 14, STYLE_TAB_STOP),
      control(ID_TURN_ALWAYS, ControlKind::PushButton, "Always", 160, 104, 60, 14, STYLE_TAB_STOP),
  };
  return t;
}

}  // namespace brx
