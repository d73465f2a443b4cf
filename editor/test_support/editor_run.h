#pragma once

// Helpers for tests that run the editor's window headless: a scripted run in its own
// temporary folder, and the window's points and mouse steps named for what they touch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "editor/shell/editor_window.h"
#include "editor/test_support/temp_folder.h"
#include "platform/headless/headless_host.h"

namespace brx::editor_testing {

// The middle of hex (column, row) on the editor window, with the view at the map's corner.
Point hexOnWindow(int column, int row);
// The middle of pixel (i, j) of the magnified hex.
Point magnifiedPixel(int i, int j);

// Mouse steps at a client point; a move holds the button it is given.
step::Mouse mouseStep(MouseEvent::Kind kind, Point at, MouseButton button = MouseButton::Left, bool shift = false);
inline step::Mouse pressAt(Point at, MouseButton b = MouseButton::Left) { return mouseStep(MouseEvent::Kind::Down, at, b); }
inline step::Mouse releaseAt(Point at, MouseButton b = MouseButton::Left) { return mouseStep(MouseEvent::Kind::Up, at, b); }
inline step::Mouse doubleClickAt(Point at) { return mouseStep(MouseEvent::Kind::DoubleClick, at); }
inline step::Mouse dragTo(Point at, bool shift = false) { return mouseStep(MouseEvent::Kind::Move, at, MouseButton::Left, shift); }

// A check in the middle of a run, given the editor's window.
step::Call onWindow(std::function<void(EditorWindow&)> check);

// The size fields of the New Module dialog; zero keeps the dialog's default.
struct NewModuleSize {
  int columns = 0;
  int rows = 0;
};

// A headless editor in a fresh temporary folder whose dialogs follow the queued steps.
class EditorScriptRun {
 public:
  EditorScriptRun();

  // Start > New (with `size`), the window's `steps`, then Quit. Quit's question about an
  // unsaved module is the steps' to answer (see answerNext).
  void runNewModule(std::vector<DialogStep> steps, NewModuleSize size = {});
  // A step that answers the next message box with `answer`.
  step::Call answerNext(MessageAnswer answer);
  std::string file(const std::string& name) const { return folder.file(name); }

  TempFolder folder;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Editor> editor;
};

}  // namespace brx::editor_testing
