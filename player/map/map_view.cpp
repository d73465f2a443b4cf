/*
 * Paints the map side of the main window: the map picture, the overview with its frame, and the
 * top counter of the stacks in view. Scroll position and visible cells live in GameState, the
 * pixel sizes in members here. geometry() gathers both into a MapGeometry value, its arithmetic
 * changes that copy, and store() writes it back. A change of view must be stored before repaint(),
 * which builds its own geometry from the stored values. Smaller updates repaint a limited area and
 * present just the rectangle they touched.
 */
#include "player/map/map_view.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "common/byte_codec.h"
#include "player/core/player.h"
#include "resources/player_ids.h"

namespace brx {

namespace {

constexpr const char* SHOW_TERRAIN_TEXT = "Show Terrain\t      T";
constexpr const char* SHOW_UNITS_TEXT = "Show Units\t      T";

constexpr Colour OUTLINE_COLOUR = colours::yellow;

// An empty rectangle counts as nothing, so a union can start from a default Rect without its
// coordinates stretching the result.
Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Everything a pen of up to 3 pixels touches on the way from a to b.
Rect lineBounds(Point a, Point b) {
  // Right and bottom are exclusive, hence + 2 against - 1: a line from (10, 10) to (11, 10) gives
  // columns 9 to 12 and rows 9 to 11.
  return {std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2};
}

// Lines that must stay inside `clip`: drawn on a scratch copy of the area and copied back
// clipped, so that the pen's own rules stay those of the Surface.
Rect drawPolylineClipped(Surface& surface, const Rect& clip, std::span<const Point> points, const Pen& pen) {
  Rect area;
  for (size_t i = 1; i < points.size(); ++i) area = unite(area, lineBounds(points[i - 1], points[i]));
  area = area.intersected(clip).intersected(surface.bounds());
  if (area.empty()) return {};
  Surface scratch(area.width(), area.height());
  // The scratch starts as a copy of the screen, because the whole rectangle goes back and pixels
  // the pen misses must come out unchanged.
  scratch.copyFrom(surface, scratch.bounds(), area);
  std::vector<Point> moved(points.begin(), points.end());
  for (Point& p : moved) p = {p.x - area.left, p.y - area.top};
  scratch.drawPolyline(moved, pen);
  surface.copyFrom(scratch, area, scratch.bounds());
  return area;
}

}  // namespace

MapView::MapView(Player& player, Dialog& window) : player_(player), window_(window) {}

// A snapshot by value: changing it has no effect on the view until store() is called.
MapGeometry MapView::geometry() const {
  const Module& m = player_.module;
  const GameState& s = player_.state;
  MapGeometry g;
  g.columns = m.columns;
  g.rows = m.rows;
  g.mapTop = m.mapTop;
  g.overviewWidth = m.overviewWidth;
  g.overviewHeight = m.overviewHeight;
  g.scrollCol = s.scrollCol;
  g.scrollRow = s.scrollRow;
  g.visibleCols = s.visibleCols;
  g.visibleRows = s.visibleRows;
  g.sourceWidth = sourceWidth_;
  g.sourceHeight = sourceHeight_;
  g.frameWidth = frameWidth_;
  g.frameHeight = frameHeight_;
  return g;
}

void MapView::store(const MapGeometry& g) {
  GameState& s = player_.state;
  s.scrollCol = g.scrollCol;
  s.scrollRow = g.scrollRow;
  s.visibleCols = g.visibleCols;
  s.visibleRows = g.visibleRows;
  sourceWidth_ = g.sourceWidth;
  sourceHeight_ = g.sourceHeight;
  frameWidth_ = g.frameWidth;
  frameHeight_ = g.frameHeight;
}

// Refits only when the shown extent differs from the last one, and stores that result at once.
// Changes a caller then makes to the returned copy need their own store().
MapGeometry MapView::fitted() {
  MapGeometry g = geometry();
  // Zoomed, the view fits the part of the surface the window shows.
  const Size client = window_.shownExtent();
  if (client != lastClient_) {
    g.fitClient(client);
    store(g);
    lastClient_ = client;
  }
  return g;
}

// Width and height serve here as the right and bottom edges, so the area runs from the map view's
// corner to the end of the shown client.
Rect MapView::mapArea() const {
  const Size shown = window_.shownExtent();
  return {MAP_VIEW_LEFT, MAP_VIEW_TOP, shown.width, shown.height};
}

std::optional<Cell> MapView::cellAt(int x, int y) const { return geometry().cellAt(x, y); }

void MapView::restoreCarried() {
  if (hooks_.restoreCarriedBackground) hooks_.restoreCarriedBackground();
}

void MapView::repaint() {
  // Minimising is the backend's business: a minimised window is not painted at all.
  const MapGeometry g = fitted();
  Surface& screen = window_.surface();
  const CDib& sheet = player_.sheet;
  const Module& m = player_.module;

  if (eraseNext_) {
    const Rect area = mapArea();
    // Clipped first, because the loops below read the rows directly and a small surface may not
    // contain the whole patch.
    const Rect patch = ERASE_PATCH.intersected(screen.bounds());
    // The patch is the plain window background; a plain fill stretches it the same way.
    bool plain = !patch.empty();
    for (int y = patch.top; plain && y < patch.bottom; ++y)
      for (int x = patch.left; plain && x < patch.right; ++x) plain = screen.row(y)[x] == screen.row(patch.top)[patch.left];
    if (plain)
      screen.fillRect(area, Colour::fromPixel(screen.row(patch.top)[patch.left]));
    else
      screen.copyFrom(screen, area, ERASE_PATCH);
    eraseNext_ = false;
  }

  // The counters are collected before the map is copied, since copyMap leaves out the pixels they
  // will cover. With terrain only, the list stays empty and the map is copied in one piece.
  counters_.clear();
  if (!player_.state.showTerrain) {
    // Cells count from 1 and scrollRow is the number scrolled away: with scrollRow 4 and 4 visible
    // rows, rows 5 to 8 are walked.
    const int lastRow = std::min(g.scrollRow + g.visibleRows, m.rows);
    for (int r = std::max(g.scrollRow + 1, 1); r <= lastRow; ++r) {
      const int lastCol = g.lastDrawnColumn(r);
      for (int c = std::max(g.scrollCol + 1, 1); c <= lastCol; ++c)
        if (const auto t = topCounter(g, c, r)) counters_.push_back(*t);
    }
  }

  copyMap(g, counters_);

  const Rect overview{0, 0, m.overviewWidth, m.overviewHeight};
  sheet.draw(screen, overview, overview);

  // The frame goes over the overview just drawn. Its far edges start at size - 1 and are 2 pixels
  // thick, so they reach one pixel past the frame: height 20 puts the bottom edge on rows 19 and
  // 20 from its origin.
  if (g.frameWidth > 0 && g.frameHeight > 0) {
    const Point f = g.frameOrigin();
    const int fw = g.frameWidth, fh = g.frameHeight, t = FRAME_STRIP_THICKNESS;
    const Rect across = Rect::fromSize(0, FRAME_STRIP_TOP, fw, t);
    const Rect down = Rect::fromSize(FRAME_STRIP_LEFT, 0, t, fh);
    sheet.draw(screen, Rect::fromSize(f.x, f.y, fw, t), across);
    sheet.draw(screen, Rect::fromSize(f.x, f.y + fh - 1, fw, t), across);
    sheet.draw(screen, Rect::fromSize(f.x, f.y, t, fh), down);
    sheet.draw(screen, Rect::fromSize(f.x + fw - 1, f.y, t, fh), down);
  }

  for (const TopCounter& t : counters_) drawTopCounter(t);

  if (hooks_.updatePendingCombatLabel) hooks_.updatePendingCombatLabel();

  // The repaint has wiped any carried counter and hex outline from the surface, so their records
  // are reset. Otherwise drawCursor would try to remove an outline that is no longer there.
  player_.state.carriedImageX = 0;
  player_.state.carriedImageY = 0;
  outlineOnScreen_ = false;
  painted_ = true;
  window_.presentAll();
}

std::optional<MapView::TopCounter> MapView::topCounter(const MapGeometry& g, int col, int row) const {
  const Module& m = player_.module;
  const int head = m.cell(col, row).stackHead;
  if (head == 0) return std::nullopt;
  const bool resolvingOnly = player_.state.showResolvingOnly;
  const Viewer viewer = player_.viewer();
  // The first unit shown and whether another one follows; a chain can be no longer than
  // the unit table, so a damaged one ends here.
  TopCounter t;
  for (int n = head, steps = 0; m.isUnit(n) && steps < m.unitCount; n = m.unit(n).next, ++steps) {
    const UnitRecord& u = m.unit(n);
    // In resolving-only mode the flag test takes the place of the visibility test.
    if (resolvingOnly ? (u.flags & FLAG_RESOLVING) == 0 : !isVisible(u, viewer)) continue;
    // A second shown unit only sets the marker and ends the walk. For a chain 1, 4 with unit 1
    // hidden, a viewer who may see it gets unit 1 with a marker, another viewer gets unit 4
    // without one.
    if (t.unit != 0) {
      t.marker = true;
      break;
    }
    t.unit = n;
  }
  if (t.unit == 0) return std::nullopt;
  t.at = counterCorner(g.screenCorner(col, row));
  return t;
}

// The marker goes first because the counter overlaps it. Both are 19 x 16, so the offset of 2
// leaves a strip at the right and bottom. Returns the touched area for callers that present only
// part of the window.
Rect MapView::drawTopCounter(const TopCounter& t) {
  Rect area;
  if (t.marker) {
    const Rect marker = Rect::fromSize(t.at.x + STACK_MARKER_OFFSET, t.at.y + STACK_MARKER_OFFSET,
                                       STACK_MARKER_SOURCE.width(), STACK_MARKER_SOURCE.height());
    player_.sheet.draw(window_.surface(), marker, STACK_MARKER_SOURCE);
    area = marker;
  }
  return unite(area, paintCounter(t.unit, t.at.x, t.at.y, std::nullopt));
}

// Copies the map in strips around the counters, so pixels about to be overwritten are not drawn
// twice. With the view starting at x 159 and counters at 162 and 186, a row copies 159 to 162, 181
// to 186, and 205 to the right edge.
void MapView::copyMap(const MapGeometry& g, const std::vector<TopCounter>& counters) {
  const CDib& sheet = player_.sheet;
  Surface& screen = window_.surface();
  const Rect view = g.mapDestination().intersected(screen.bounds());
  auto copy = [&](int left, int top, int right, int bottom) {
    const Rect r = Rect{left, top, right, bottom}.intersected(view);
    if (!r.empty()) sheet.draw(screen, r, g.sheetRectAt(r));
  };
  // Whether the counter's picture will cover its 19 x 16 pixels whole.
  const Rect inSheet{0, 0, sheet.width(), sheet.height()};
  const Module& m = player_.module;
  auto covers = [&](const TopCounter& t) {
    const int image = currentImage(m.unit(t.unit));
    return m.images.contains(image) && m.images.rect(image).intersected(inSheet) == m.images.rect(image);
  };
  // Counters come row by row, left to right within a row, all of a row at one height.
  int y = view.top;
  for (size_t i = 0; i < counters.size();) {
    const int top = counters[i].at.y, bottom = top + IMAGE_HEIGHT;
    int x = view.left;
    copy(view.left, y, view.right, top);
    for (; i < counters.size() && counters[i].at.y == top; ++i) {
      // Leaving x where it is makes the next strip include this counter's place, so map shows
      // wherever its image is missing or cut off by the sheet's edge.
      if (!covers(counters[i])) continue;
      copy(x, top, counters[i].at.x, bottom);
      x = std::max(x, counters[i].at.x + IMAGE_WIDTH);
    }
    copy(x, top, view.right, bottom);
    y = std::max(y, bottom);
  }
  copy(view.left, y, view.right, view.bottom);
}

// Draws into the surface without presenting and returns what it touched. lineEnd is where the
// facing line ends; without it the line runs to the counter's middle.
Rect MapView::paintCounter(int unit, int x, int y, std::optional<Point> lineEnd) {
  const Module& m = player_.module;
  const GameState& s = player_.state;
  Surface& screen = window_.surface();
  const UnitRecord& u = m.unit(unit);
  Rect area = Rect::fromSize(x, y, IMAGE_WIDTH, IMAGE_HEIGHT);
  drawImage(currentImage(u), {x, y});
  if (const auto offset = facingMarkOffset(u.facing)) {
    const Point dot{x + offset->x - 2, y + offset->y - 2};
    screen.drawLine(dot, {dot.x + 1, dot.y}, Pen{s.facingColour, 3});
    // The mark can lie outside the image: facing 0xC8 has offset (12, 20), so the dot is at y +
    // 18, below the 16 image rows. Without this union that part would not be presented.
    area = unite(area, lineBounds(dot, {dot.x + 1, dot.y}));
    if (s.facingLines) {
      const Point end = lineEnd.value_or(Point{x + 9, y + 8});
      screen.drawLine(dot, end, Pen{s.facingColour, 1});
      area = unite(area, lineBounds(dot, end));
    }
  }
  return area;
}

void MapView::drawImage(int image, Point at) {
  const Module& m = player_.module;
  const CDib& sheet = player_.sheet;
  Surface& screen = window_.surface();
  if (!m.images.contains(image)) return;
  const Rect source = m.images.rect(image);
  const Rect area = Rect::fromSize(at.x, at.y, IMAGE_WIDTH, IMAGE_HEIGHT);
  // Only whole images of a palette sheet drawn whole onto the surface come from the cache.
  if (!sheet.indexed() || source.intersected({0, 0, sheet.width(), sheet.height()}) != source ||
      area.intersected(screen.bounds()) != area) {
    sheet.draw(screen, area, source);
    return;
  }
  ImageCache& c = imageCache_;
  // A different sheet, image count or last image rectangle empties the cache. The slot table has
  // one entry more than the count, so image numbers index it directly, and -1 marks an image not
  // yet converted.
  if (c.sheet != sheet.serial() || c.images != m.images.count() || c.last != m.images.rect(m.images.count())) {
    c.sheet = sheet.serial();
    c.images = m.images.count();
    c.last = m.images.rect(c.images);
    c.slot.assign(static_cast<size_t>(c.images) + 1, -1);
    c.pixels.clear();
  }
  constexpr size_t IMAGE_PIXELS = size_t{IMAGE_WIDTH} * IMAGE_HEIGHT;
  int32_t& slot = c.slot[static_cast<size_t>(image)];
  if (slot < 0) {
    Surface drawn(IMAGE_WIDTH, IMAGE_HEIGHT);
    sheet.draw(drawn, drawn.bounds(), source);
    // Taken before the insert, so it is the index of the image about to be added: one image is 304
    // pixels, and 608 already held give slot 2.
    slot = static_cast<int32_t>(c.pixels.size() / IMAGE_PIXELS);
    c.pixels.insert(c.pixels.end(), drawn.row(0), drawn.row(0) + IMAGE_PIXELS);
  }
  // The pointer is formed after the insert, which may move the pixel buffer.
  const uint32_t* in = c.pixels.data() + static_cast<size_t>(slot) * IMAGE_PIXELS;
  // These row copies do no clipping; they depend on the check above that the area lies wholly on
  // the surface.
  for (int y = 0; y < IMAGE_HEIGHT; ++y, in += IMAGE_WIDTH)
    std::memcpy(screen.row(at.y + y) + at.x, in, IMAGE_WIDTH * sizeof(uint32_t));
}

void MapView::drawCounter(int unit, int x, int y, std::optional<Point> lineEnd) {
  window_.present(paintCounter(unit, x, y, lineEnd));
}

void MapView::drawCursor() {
  GameState& s = player_.state;
  // The old outline is removed while cursorCol and cursorRow still name its hex; they are
  // overwritten below. If the mouse is on no map cell, removal is all that happens.
  if (outlineOnScreen_) redrawAround(s.cursorCol, s.cursorRow);
  outlineOnScreen_ = false;
  if (!player_.module.hexes.isMapCell(s.mouseCol, s.mouseRow)) return;
  s.cursorCol = s.mouseCol;
  s.cursorRow = s.mouseRow;
  const auto v = hexVertices(geometry().screenCorner(s.cursorCol, s.cursorRow));
  const Point path[7] = {v[0], v[1], v[2], v[3], v[4], v[5], v[0]};
  Surface& screen = window_.surface();
  // The outline of a hex in the view's first row would reach above the map view.
  window_.present(drawPolylineClipped(screen, mapArea(), path, Pen{OUTLINE_COLOUR, 2}));
  outlineOnScreen_ = true;
}

// Restores the map picture around one cell, then redraws the counters of the 3 x 3 cells about it,
// since the recopied box can cut into neighbours. Does nothing for a cell out of view.
void MapView::redrawAround(int col, int row) {
  const MapGeometry g = geometry();
  if (!g.inView(col, row)) return;
  Surface& screen = window_.surface();
  const Rect box = g.redrawBox(col, row).intersected(mapArea());
  Rect changed;
  if (!box.empty()) {
    player_.sheet.draw(screen, box, g.sheetRectAt(box));
    changed = box;
  }
  if (!player_.state.showTerrain) {
    for (int r = row - 1; r <= row + 1; ++r)
      for (int c = col - 1; c <= col + 1; ++c)
        if (player_.module.hexes.isMapCell(c, r) && g.drawsCounter(c, r))
          if (const auto t = topCounter(g, c, r)) changed = unite(changed, drawTopCounter(*t));
  }
  if (!changed.empty()) window_.present(changed);
}

void MapView::centreOn(int col, int row) {
  restoreCarried();
  // For the row just below the map the view stays put, but the carried counter's background has
  // already been restored.
  if (row == player_.module.rows + 1) return;
  MapGeometry g = geometry();
  g.centreOn(col, row);
  store(g);
  repaint();
}

void MapView::zoomChanged() {
  restoreCarried();
  const GameState& s = player_.state;
  // The middle cell is taken before fitted(), which may change the visible counts and scroll. From
  // scrollCol 4 with 10 columns the middle is 9; if 6 columns then fit, centring gives scrollCol
  // 6, as far as the map allows. With nothing in view it is 0 and centring is skipped.
  const int col = s.scrollCol + s.visibleCols / 2, row = s.scrollRow + s.visibleRows / 2;
  MapGeometry g = fitted();
  if (col > 0 && row > 0) g.centreOn(col, row);
  store(g);
  requestErase();
  repaint();
}

// Outside the map view this returns false and leaves the last mouse cell in the state.
bool MapView::trackMouse(int x, int y) {
  const auto cell = cellAt(x, y);
  if (!cell) return false;
  player_.state.mouseCol = static_cast<uint8_t>(cell->col);
  player_.state.mouseRow = static_cast<uint8_t>(cell->row);
  return true;
}

void MapView::setHexLabel(std::optional<Cell> cell) {
  if (!cell) {
    // The text is cleared only if there is some, so moving about outside the map does not keep
    // updating the window.
    if (!window_.text(ID_HEX_NAME).empty()) window_.setText(ID_HEX_NAME, {});
    return;
  }
  const HexRecord& h = player_.module.cell(cell->col, cell->row);
  const char* name = player_.state.useAltHexNames ? h.altHexName : h.hexName;
  window_.setText(ID_HEX_NAME, std::string(fixedText(name, sizeof h.hexName)));
}

void MapView::mouseMove(int x, int y) {
  GameState& s = player_.state;
  if (!trackMouse(x, y)) {
    restoreCarried();
    setHexLabel(std::nullopt);
    labelCell_.reset();
    return;
  }
  const Cell cell{s.mouseCol, s.mouseRow};
  // labelCell_ is not advanced while the label is frozen, so the first move after the freeze ends
  // brings the label up to date. Leaving the map view clears the label even when frozen.
  if (cell != labelCell_ && !s.nameLabelFrozen) {
    setHexLabel(cell);
    labelCell_ = cell;
  }
  if (s.carriedHead != 0 && hooks_.carriedCounterMoved) hooks_.carriedCounterMoved(x, y);
}

void MapView::overviewClick(int x, int y) {
  MapGeometry g = fitted();
  g.overviewClick(x, y);
  store(g);
  repaint();
}

bool MapView::scrollKey(int key) {
  MapGeometry g = fitted();
  // A key that is no arrow, or an arrow at the map's edge, returns false without a repaint.
  if (!g.scroll(key)) return false;
  store(g);
  repaint();
  return true;
}

void MapView::toggleShowTerrain() {
  GameState& s = player_.state;
  s.showTerrain = !s.showTerrain;
  repaint();
  // The menu text names what the next toggle will show, not what is on screen now.
  window_.setMenuText(CMD_SHOW_TERRAIN, s.showTerrain ? SHOW_UNITS_TEXT : SHOW_TERRAIN_TEXT);
}

}  // namespace brx
