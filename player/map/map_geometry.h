#pragma once

#include <array>
#include <optional>

#include "common/hex_geometry.h"
#include "platform/geometry.h"

namespace brx {

// Client pixels of the main window's map view and overview.
inline constexpr int MAP_VIEW_LEFT = 159;
inline constexpr int MAP_VIEW_TOP = 18;
// Left clicks above and left of this corner go to the overview.
inline constexpr int OVERVIEW_AREA_WIDTH = 144;
inline constexpr int OVERVIEW_AREA_HEIGHT = 100;

// Sheet areas besides the map picture and the unit images.
inline constexpr int FRAME_STRIP_TOP = 100;   // rows 100 and 101: top and bottom edges
inline constexpr int FRAME_STRIP_LEFT = 144;  // columns 144 and 145: left and right edges
inline constexpr int FRAME_STRIP_THICKNESS = 2;
inline constexpr Rect STACK_MARKER_SOURCE = {0, 102, 19, 118};
inline constexpr int STACK_MARKER_OFFSET = 2;
// The window's background patch that fills the map area after a resize.
inline constexpr Rect ERASE_PATCH = Rect::fromSize(132, 189, 19, 20);

// Offset of the facing mark from a counter's top-left corner, from the direction bit
// (bits 0-5, the lowest set one counts) and bit 6 (corner); nothing when bit 7 is clear or
// no direction is set.
std::optional<Point> facingMarkOffset(int facing);

// The view onto the map: the module's sizes and the scroll state, and what follows from
// the client size. Pure arithmetic; the drawing lives in MapView.
struct MapGeometry {
  // The module's sizes.
  int columns = 0;
  int rows = 0;
  int mapTop = 0;
  int overviewWidth = 0;
  int overviewHeight = 0;
  // Cells scrolled away and cells shown (the GameState variables of the same names).
  int scrollCol = 0;
  int scrollRow = 0;
  int visibleCols = 0;
  int visibleRows = 0;
  // Set by fitClient.
  int sourceWidth = 0;
  int sourceHeight = 0;
  int frameWidth = 0;
  int frameHeight = 0;

  // The view size for a client area; pulls the scroll origin back when the view would
  // reach past the map.
  void fitClient(Size client);

  Point screenCorner(int col, int row) const { return screenHexCorner(col, row, scrollCol, scrollRow); }
  // The map picture in view, in the sheet and on screen (one to one).
  Rect mapSource() const;
  Rect mapDestination() const;
  // Top-left corner of the frame over the overview.
  Point frameOrigin() const;

  // The cell under a client pixel, or nothing outside the map view. Rows are 18-pixel bands
  // and columns 24-pixel bands shifted by 12 on odd rows; both divisions truncate toward
  // zero, so the strip left of an odd row's first hex still belongs to it.
  std::optional<Cell> cellAt(int x, int y) const;
  bool inMapView(int x, int y) const;

  // The last column whose counter a repaint draws in this row: a shifted odd row ends one
  // column early, an even row runs two columns past the view so that no half counter is
  // left out at the right edge.
  int lastDrawnColumn(int row) const;
  // Whether a repaint draws the counter of this cell.
  bool drawsCounter(int col, int row) const;
  // Whether the picture box of the cell may be recopied (the view plus the row and column
  // just before it).
  bool inView(int col, int row) const;
  // Screen rectangle recopied by redrawAround: the box at (L - 2, T - 1), moved to the map
  // view's left or top edge for the column or row just before the view.
  Rect redrawBox(int col, int row) const;
  // The sheet rectangle that shows at a screen rectangle of the map view.
  Rect sheetRectAt(const Rect& screen) const;

  // A left click at (x, y) on the overview centres the frame there.
  void overviewClick(int x, int y);
  // Left/Right by one column, Up/Down by two rows; false when the view is at that edge
  // (or the key is no arrow).
  bool scroll(int vk);
  // Puts the cell in the middle of the view, as far as the map allows.
  void centreOn(int col, int row);
};

}  // namespace brx
