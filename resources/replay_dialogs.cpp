/*
 * Builds the replay's control window: a row of five buttons, with a list box under them on
 * request.
 */
#include "resources/replay_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

using templates::control;
using templates::dialog;

DialogTemplate replayControlsTemplate(bool withRecordList) {
  // Both sizes leave 4 units at the edges: the last button ends at 108 + 20 = 128 of 132, and the
  // list at 26 + 120 = 146 of 150. Moving a control means changing these too.
  DialogTemplate t = withRecordList ? dialog(DLG_REPLAY_CONTROLS, "Replay Controls", 200, 150)
                                    : dialog(DLG_REPLAY_CONTROLS, "Replay Controls", 132, 26);
  t.controls = {
      control(ID_REPLAY_START, ControlKind::PushButton, "Start", 4, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_BACK, ControlKind::PushButton, "Back", 30, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_STOP, ControlKind::PushButton, "+", 56, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_STEP, ControlKind::DefaultButton, "| |>", 82, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_PLAY, ControlKind::PushButton, "|>", 108, 6, 20, 14, STYLE_TAB_STOP),
  };
  if (withRecordList)
    t.controls.push_back(control(ID_REPLAY_RECORD_LINES, ControlKind::ListBox, "", 4, 26, 192, 120,
                                 STYLE_NOTIFY | STYLE_VSCROLL));
  return t;
}

}  // namespace brx
