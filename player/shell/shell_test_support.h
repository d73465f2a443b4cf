#pragma once

// Driving the main window in the tests: mouse events as the window gets them, and a run of
// steps through the headless host.

#include <functional>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "player/shell/main_window.h"
#include "resources/player_ids.h"

namespace brx::testing {

// The left button, unless the mouse only moves.
inline MouseEvent mouseAt(MouseEvent::Kind kind, Point at, bool leftHeld = false, bool shift = false) {
  MouseEvent m;
  m.kind = kind;
  m.button = kind == MouseEvent::Kind::Move ? MouseButton::None : MouseButton::Left;
  m.x = at.x;
  m.y = at.y;
  m.leftHeld = leftHeld;
  m.shift = shift;
  return m;
}

// Runs the main window with the steps, as the program's window runs, until one closes it.
inline void runMainWindow(HeadlessHost& host, MainWindow& window, std::vector<DialogStep> steps) {
  host.queueDialog(DLG_MAIN_WINDOW, std::move(steps));
  host.runModal(window);
}

// A step that calls `fn` on the open main window.
inline step::Call onWindow(std::function<void(MainWindow&)> fn) {
  return {[fn = std::move(fn)](Dialog& d) { fn(static_cast<MainWindow&>(d)); }};
}

// Runs `action` once inside the open main window, then quits the window.
inline void runInMainWindow(HeadlessHost& host, MainWindow& window, std::function<void(MainWindow&)> action) {
  runMainWindow(host, window, {onWindow(std::move(action)), step::Menu{CMD_QUIT}});
}

}  // namespace brx::testing
