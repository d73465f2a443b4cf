#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/dialog.h"
#include "platform/geometry.h"
#include "player/map/map_geometry.h"

namespace brx {

struct Player;

// What other parts of the player do at fixed points of the map's drawing. Unset hooks do
// nothing.
struct MapHooks {
  // Puts back the pixels under the carried counter, if it is drawn.
  std::function<void()> restoreCarriedBackground;
  // The mouse moved inside the map view while units are carried: draw the carried counter
  // at its new place.
  std::function<void(int x, int y)> carriedCounterMoved;
  // End of a full repaint: the pending-combat label.
  std::function<void()> updatePendingCombatLabel;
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
  // The window's zoom changed: the view fits the part now shown, keeps the hex that was in
  // its middle there as far as the map allows, and is painted afresh.
  void zoomChanged();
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

  // Sets the mouse cell (GameState mouseCol/mouseRow) from a client pixel; false outside
  // the map view, where it stays as it was. mouseMove does this; a click that arrives
  // without a move before it can call it first.
  bool trackMouse(int x, int y);

  // The painted flag: set by every full repaint, cleared by the main window for each
  // command and resize.
  bool painted() const { return painted_; }
  void clearPainted() { painted_ = false; }

  MapHooks& hooks() { return hooks_; }
  // The geometry as of now: the module's sizes and the GameState view.
  MapGeometry geometry() const;

 private:
  void store(const MapGeometry& g);
  // The map view's part of the surface, as far as the window shows it.
  Rect mapArea() const;
  // Recomputes the view size when the client size differs from the one last seen.
  MapGeometry fitted();
  // What the map shows for a stack: its top counter and whether the stack marker goes under it.
  struct TopCounter {
    Point at;
    int unit = 0;
    bool marker = false;
  };
  std::optional<TopCounter> topCounter(const MapGeometry& g, int col, int row) const;
  // The stack's top counter (and its marker) at its hex; returns the area drawn, empty if none.
  Rect drawTopCounter(const TopCounter& t);
  // The map picture of the view, except where a counter about to be drawn covers it whole.
  void copyMap(const MapGeometry& g, const std::vector<TopCounter>& counters);
  Rect paintCounter(int unit, int x, int y, std::optional<Point> lineEnd);
  // Draws counter image `image` with its top-left corner at `at`.
  void drawImage(int image, Point at);
  void setHexLabel(std::optional<Cell> cell);
  void restoreCarried();

  Player& player_;
  Dialog& window_;
  MapHooks hooks_;
  bool eraseNext_ = true;
  bool outlineOnScreen_ = false;
  bool painted_ = false;
  Size lastClient_{-1, -1};
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  std::optional<Cell> labelCell_;
  std::vector<TopCounter> counters_;  // kept between repaints to save the allocation

  // Counter images as the surface shows them, filled as they are first drawn: a repaint
  // draws thousands of counters from a few images, and copies their rows instead of
  // looking every pixel up in the palette again. Kept for one sheet and one image grid.
  struct ImageCache {
    uint64_t sheet = 0;
    int images = 0;
    Rect last;  // where the grid's last image stands: its rows and columns
    std::vector<int32_t> slot;     // by image number: index into pixels / area, or -1
    std::vector<uint32_t> pixels;  // IMAGE_WIDTH x IMAGE_HEIGHT each
  };
  ImageCache imageCache_;
};

}  // namespace brx
