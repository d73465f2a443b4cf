#pragma once

#include <optional>

#include "platform/dialog.h"
#include "platform/geometry.h"

namespace brx {

struct Player;

struct Cell {
  int col = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The map part of the main window: the map picture with the counters, the overview with
// its frame, the outline of the last clicked hex, the hex name label. Draws into the
// window's client Surface and tells the window what changed.
class MapView {
 public:
  MapView(Player& player, Dialog& window);

  // The full paint, in its fixed order. Recomputes the view size when the client size changed.
  void repaint();
  // Erases the old outline and draws the outline at the cell under the mouse.
  void drawCursor();
  // Recopies the picture box of the cell and redraws the counters around it.
  void redrawAround(int col, int row);
  // Scrolls so that the cell is in the middle of the view, and repaints.
  void centreOn(int col, int row);
  // The cell under a client pixel of the map view, or nothing.
  std::optional<Cell> cellAt(int x, int y) const;
  // One counter with its facing mark at client pixel (x, y). `lineEnd` is where the
  // optional facing line ends (the counter's centre unless given).
  void drawCounter(int unit, int x, int y, std::optional<Point> lineEnd = std::nullopt);

  // Window events routed here by the main window.
  void mouseMove(int x, int y);
  void overviewClick(int x, int y);
  // Left/Right/Up/Down; false when the view cannot scroll that way (the key then goes on).
  bool scrollKey(int vk);
  void toggleShowTerrain();
  // The next repaint fills the map area first (after a resize).
  void requestErase() { eraseNext_ = true; }
  bool outlineOnScreen() const { return outlineOnScreen_; }

 private:
  Player& player_;
  Dialog& window_;
  bool eraseNext_ = true;
  bool outlineOnScreen_ = false;
};

}  // namespace brx
