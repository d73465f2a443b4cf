/*
 * Plays a whole editor session without a display: the steps for each dialog are queued on the
 * headless host first, and runEditor then works through them. The point helpers turn hexes and
 * magnified pixels into client coordinates for the mouse steps, while the call steps run test code
 * in the middle of the session.
 */
#include "editor/test_support/editor_run.h"

#include <utility>

#include "editor/map/terrain_painting.h"
#include "editor/shell/editor_startup.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"

namespace brx::editor_testing {

using namespace editor_area;

Point hexOnWindow(int column, int row) {
  // The window shows the sheet from the map's top at MAP_TOP, and column 0 at MAP_LEFT.
  const Point box = hexBoxCorner(0, column, row);
  return {MAP_LEFT + box.x + HEX_BOX_SIZE / 2, MAP_TOP + box.y + HEX_BOX_SIZE / 2};
}

Point magnifiedPixel(int i, int j) {
  return {MAGNIFIED.x + MAGNIFY * i + MAGNIFY / 2, MAGNIFIED.y + MAGNIFY * j + MAGNIFY / 2};
}

step::Mouse mouseStep(MouseEvent::Kind kind, Point at, MouseButton button, bool shift) {
  MouseEvent m;
  m.kind = kind;
  // A move has no button as its cause; the one passed in shows only in the held flags below, which
  // makes the move a drag.
  m.button = kind == MouseEvent::Kind::Move ? MouseButton::None : button;
  m.x = at.x;
  m.y = at.y;
  m.shift = shift;
  const bool held = kind != MouseEvent::Kind::Up;
  m.leftHeld = held && button == MouseButton::Left;
  m.rightHeld = held && button == MouseButton::Right;
  return {m};
}

step::Call onWindow(std::function<void(EditorWindow&)> check) {
  // The cast is unchecked, so this step belongs only in the script of the editor's window.
  return {[check = std::move(check)](Dialog& d) { check(static_cast<EditorWindow&>(d)); }};
}

EditorScriptRun::EditorScriptRun()
    : host(std::make_unique<HeadlessHost>(folder.str())), editor(std::make_unique<Editor>(*host)) {}

void EditorScriptRun::runNewModule(std::vector<DialogStep> steps, NewModuleSize size) {
  host->queueDialog(DLG_START, {step::Press{ID_START_NEW}});
  std::vector<DialogStep> fields;
  if (size.columns > 0) fields.push_back(step::SetText{ID_NEW_COLUMNS, std::to_string(size.columns)});
  if (size.rows > 0) fields.push_back(step::SetText{ID_NEW_ROWS, std::to_string(size.rows)});
  fields.push_back(step::Press{ID_OK});
  host->queueDialog(DLG_NEW_MODULE, std::move(fields));
  // Quit comes last, so the answer to its question must be queued by an earlier step.
  steps.push_back(step::Menu{CMD_EDITOR_QUIT});
  host->queueDialog(DLG_EDITOR_WINDOW, std::move(steps));
  EditorOptions options;
  options.seed = 7;
  runEditor(*editor, options);
}

step::Call EditorScriptRun::answerNext(MessageAnswer answer) {
  // The answer is queued when the step runs, not when it is made, so the step needs this object
  // alive until then.
  return {[this, answer](Dialog&) { host->queueMessageAnswer(answer); }};
}

}  // namespace brx::editor_testing
