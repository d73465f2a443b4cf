/*
 * Lays out the replay's small control bar as a template of push buttons in one row.
 */
#include "resources/replay_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

using templates::control;
using templates::dialog;

DialogTemplate replayControlsTemplate() {
  DialogTemplate t = dialog(DLG_REPLAY_CONTROLS, "Replay Controls", 132, 26);
  // Buttons start 26 units apart and are 24 wide, leaving gaps of 2; the last is 20 wide and ends
  // at 128 of 132.
  t.controls = {
      control(ID_REPLAY_START, ControlKind::PushButton, "Start", 4, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_BACK, ControlKind::PushButton, "Back", 30, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_STOP, ControlKind::PushButton, "+", 56, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_STEP, ControlKind::DefaultButton, "| |>", 82, 6, 24, 14, STYLE_TAB_STOP),
      control(ID_REPLAY_PLAY, ControlKind::PushButton, "|>", 108, 6, 20, 14, STYLE_TAB_STOP),
  };
  return t;
}

}  // namespace brx
