/*
 * Runs the editor's main window, where terrain pixels and hex names are edited. Mouse, key,
 * control and menu events change the shared EditorState, the module content and the sheet. Drawing
 * copies from the sheet, so an edit goes there first and to the screen afterwards. Pixel edits
 * copy their area beforehand and hand the copy to recordBoxStep, which adds a history step and
 * marks the module changed. The busy flag stands for a pending fill, a pending colour pick or a
 * wait for a map click, and holds back commands that would interfere.
 */
#include "editor/shell/editor_window.h"

#include <algorithm>
#include <array>

#include <cstring>

#include "common/byte_codec.h"
#include "common/sheet_layout.h"
#include "editor/core/editor_files.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/coordinate_schemes.h"
#include "editor/map/hex_names.h"
#include "editor/map/terrain_painting.h"
#include "editor/cards/card_deck_dialog.h"
#include "editor/pools/forcepools_dialog.h"
#include "editor/shell/editor_dialogs.h"
#include "editor/units/add_units_dialog.h"
#include "editor/units/unit_table_commands.h"
#include "platform/file_io.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"
#include "resources/editor_messages.h"

namespace brx {

namespace {

using namespace editor_area;

constexpr int MSG_FINISH_COORDINATES = 16;
constexpr const char* OVERWRITE_QUESTION = "This file already exists!  Do you wish to overwrite it?";
constexpr const char* WARNING_CAPTION = "WARNING";
constexpr const char* SAVE_CHANGES_QUESTION = "Save changes?";
constexpr const char* CLEAR_NAMES_QUESTION = "This will delete ALL hex names.  Are you sure you want to continue?";
constexpr const char* CLEAR_NAMES_CAPTION = "Clear Coordinates";
constexpr const char* COORDINATES_CAPTION = "Coordinates";
constexpr const char* ERROR_CAPTION = "Error";
constexpr Colour OUTLINE_COLOUR = colours::yellow;

bool inMagnified(int x, int y) {
  return x > MAGNIFIED.x && x < MAGNIFIED.x + MAGNIFIED_SIZE && y > MAGNIFIED.y && y < MAGNIFIED.y + MAGNIFIED_SIZE;
}
bool inMapView(int x, int y) { return x > MAP_LEFT && y > MAP_TOP; }
bool inOverview(int x, int y) { return x < OVERVIEW_CLICK_WIDTH && y < OVERVIEW_CLICK_HEIGHT; }

}  // namespace

EditorWindow::EditorWindow(Editor& editor) : EditorDialog(editor, editorWindowTemplate(), &editorMenuTemplate()) {
  // Only the map view zooms: the controls, the overview and the magnified hex lie left of
  // and above it. A host that remembers the window sets the factor before it opens.
  setZoom({{MAP_LEFT, MAP_TOP}, 1});
}

// Starts in terrain mode on the hex that editCol and editRow already name. Without a surface
// nothing is laid out or drawn here; onSize does both.
void EditorWindow::onInit() {
  checkRadio(ID_MODE_TERRAIN);
  st().editMode = EditMode::Terrain;
  st().editBox = hexBoxCorner(content().mapTop, st().editCol, st().editRow);
  refreshUndoMenu();
  refreshZoomMenu();
  if (!surface().empty()) {
    layout();
    repaint();
  }
}

// ---------------------------------------------------------------------------------------
// Geometry

Point EditorWindow::hexAt(int x, int y) const {
  // Inverse of screenBox: rows are 18 pixels apart, columns 24, and odd rows sit 12 pixels to the
  // right. The row is clamped before the column is worked out because its parity decides that
  // shift. Unscrolled, y = 40 gives (40 - 21) / 18 + 1 = 2, an even row without shift; y = 60
  // gives row 3, so 12 is taken off x. A point beyond the map gives the nearest edge hex, and an
  // empty map gives (1, 1).
  const EditorState& s = editor().state;
  int row = s.scrollRow + (y - 21) / 18 + 1;
  row = std::clamp(row, 1, std::max(editor().content.rows, 1));
  int column = s.scrollCol + (x - 12 * (row % 2 == 1 ? 1 : 0) - MAP_LEFT) / 24 + 1;
  column = std::clamp(column, 1, std::max(editor().content.columns, 1));
  return {column, row};
}

Point EditorWindow::screenBox(int c, int r) const {
  // Top left corner of a hex's box in window pixels. Unscrolled, hex (1, 1) lies at (183, 17) and
  // hex (1, 2) at (171, 35). Nothing is clipped, so a hex scrolled out of view gives a corner
  // outside the map view.
  const EditorState& s = editor().state;
  return {24 * (c - s.scrollCol) + (r % 2 == 1 ? 159 : 147), 18 * (r - s.scrollRow) - 1};
}

Rect EditorWindow::mapViewRect() const {
  // The view reaches the right edge of the shown part but ends below the last visible row: 18
  // pixels a row, plus 7 for the lower points of that row's hexes. Twenty rows make 367 pixels.
  const EditorState& s = editor().state;
  const Size shown = shownExtent();
  return {MAP_LEFT, MAP_TOP, shown.width, std::min(shown.height, MAP_TOP + s.visibleRows * 18 + 7)};
}

void EditorWindow::layout() {
  // Works out how many hexes fit and pulls the scroll position back into range, so it has to run
  // again when the shown extent changes. Visible rows are rounded down to an even number: 350
  // pixels give 19 and then 18. A map with fewer rows than that sets the count itself. scrollRow
  // is kept even as well, so the view begins on an odd, shifted row.
  EditorState& s = st();
  // Zoomed, the view fits the part of the surface the window shows.
  const Size client = shownExtent();
  laidOut_ = client;
  s.visibleCols = std::clamp((client.width - MAP_LEFT) / 24, 0, content().columns);
  s.visibleRows = (client.height - MAP_TOP) / 18;
  if (s.visibleRows % 2 == 1) --s.visibleRows;
  s.visibleRows = std::clamp(s.visibleRows, 0, content().rows);
  // One column past the right edge may show, as the arrows allow.
  s.scrollCol = std::clamp(s.scrollCol, 0, std::max(0, content().columns - s.visibleCols + 1));
  s.scrollRow = std::clamp(s.scrollRow, 0, std::max(0, content().rows - s.visibleRows));
  if (s.scrollRow % 2 == 1) --s.scrollRow;
}

// ---------------------------------------------------------------------------------------
// Drawing

void EditorWindow::onSize(Size) {
  layout();
  repaint();
}

void EditorWindow::onPaint() { repaint(); }

// Order matters: the face colour clears the surface, the map covers any old outline, and the new
// outline goes on top of the map. outlineShown_ is therefore dropped before drawOutline can set it
// again. Outside terrain mode editBox is left alone, since hex copy uses it as its source.
void EditorWindow::repaint() {
  if (surface().empty() || sheet().empty()) return;
  if (shownExtent() != laidOut_) layout();
  surface().fillRect(surface().bounds(), DIALOG_FACE);
  drawMapView();
  drawOverview();
  drawColourDisplay();
  outlineShown_ = false;
  if (st().editMode == EditMode::Terrain) {
    // The selected hex is the edited one again; a pending undo stays.
    EditorState& s = st();
    s.editCol = s.selCol;
    s.editRow = s.selRow;
    s.editBox = hexBoxCorner(content().mapTop, s.editCol, s.editRow);
    drawOutline();
  }
  drawMagnified();
  presentAll();
}

// The whole map side is filled first because the view can end above the bottom edge, and the strip
// below it would keep old pixels. The source is in sheet coordinates: scrollCol 3 and scrollRow 4
// start at x = 72 and 72 pixels below mapTop.
void EditorWindow::drawMapView() {
  const EditorState& s = st();
  const Rect view = mapViewRect();
  surface().fillRect({MAP_LEFT, MAP_TOP, shownExtent().width, shownExtent().height}, DIALOG_FACE);
  const Rect src = Rect::fromSize(s.scrollCol * 24, content().mapTop + s.scrollRow * 18, view.width(), view.height());
  sheet().draw(surface(), Rect::fromSize(MAP_LEFT, MAP_TOP, src.width(), src.height()), src);
}

void EditorWindow::drawOverview() {
  const EditorState& s = st();
  const int w = content().overviewWidth, h = content().overviewHeight;
  sheet().draw(surface(), Rect::fromSize(0, 0, w, h), Rect::fromSize(0, 0, w, h));
  // An empty map has no frame, and the divisions below need both counts above zero.
  if (content().columns < 1 || content().rows < 1) return;
  // Multiplying before dividing keeps the precision. With an overview 120 wide, 40 columns and 10
  // of them visible, the frame is 31 wide; scrollCol 20 puts it at x = 60, and it stops at 120 -
  // 31 - 1 = 88.
  const int frameW = w * s.visibleCols / content().columns + 1;
  const int frameH = s.visibleRows * h / content().rows;
  const int x = std::max(0, std::min(s.scrollCol * w / content().columns, w - frameW - 1));
  const int y = std::max(0, std::min(s.scrollRow * h / content().rows, h - frameH - 1));
  // The frame is copied from the red strips the new sheet carries at (0, 100) and (144, 0).
  sheet().draw(surface(), Rect::fromSize(x, y, frameW, 2), Rect::fromSize(0, 100, frameW, 2));
  sheet().draw(surface(), Rect::fromSize(x, y + frameH - 1, frameW, 2), Rect::fromSize(0, 100, frameW, 2));
  sheet().draw(surface(), Rect::fromSize(x, y, 2, frameH), Rect::fromSize(144, 0, 2, frameH));
  sheet().draw(surface(), Rect::fromSize(x + frameW - 1, y, 2, frameH), Rect::fromSize(144, 0, 2, frameH));
}

void EditorWindow::drawColourDisplay() {
  surface().fillRect(COLOUR_OUTER, st().backColour);
  surface().fillRect(COLOUR_INNER, st().foreColour);
  present(COLOUR_OUTER);
}

// Copied from the sheet and not from the window, so the outline of the selected hex does not
// appear in it.
void EditorWindow::drawMagnified() {
  sheet().draw(surface(), Rect::fromSize(MAGNIFIED.x, MAGNIFIED.y, MAGNIFIED_SIZE, MAGNIFIED_SIZE), hexBoxRect(st().editBox));
  present(Rect::fromSize(MAGNIFIED.x, MAGNIFIED.y, MAGNIFIED_SIZE, MAGNIFIED_SIZE));
}

// Refreshes one sheet pixel as a block of MAGNIFY x MAGNIFY, which spares a stroke the redraw of
// the whole magnified hex. i and j count from the corner of editBox.
void EditorWindow::drawMagnifiedPixel(int i, int j) {
  const Point box = st().editBox;
  sheet().draw(surface(), Rect::fromSize(MAGNIFIED.x + MAGNIFY * i, MAGNIFIED.y + MAGNIFY * j, MAGNIFY, MAGNIFY),
               Rect::fromSize(box.x + i, box.y + j, 1, 1));
  present(Rect::fromSize(MAGNIFIED.x + MAGNIFY * i, MAGNIFIED.y + MAGNIFY * j, MAGNIFY, MAGNIFY));
}

// Brings a changed area of the sheet to the places that show it. dx and dy turn sheet into window
// coordinates, and with scrollCol 2, sheet x = 48 lands on MAP_LEFT. After clipping, the same
// shift backwards finds the source, so both rectangles keep one size. An outline in the area is
// painted over; callers that want it back call drawOutline afterwards.
void EditorWindow::redrawSheetArea(const Rect& area) {
  const EditorState& s = st();
  const int dx = MAP_LEFT - 24 * s.scrollCol, dy = MAP_TOP - content().mapTop - 18 * s.scrollRow;
  const Rect onWindow = area.translated(dx, dy).intersected(mapViewRect());
  if (!onWindow.empty()) {
    sheet().draw(surface(), onWindow, onWindow.translated(-dx, -dy));
    present(onWindow);
  }
  // The overview corner and the magnified box show the sheet too.
  const Rect overview{0, 0, content().overviewWidth, content().overviewHeight};
  if (!area.intersected(overview).empty()) {
    drawOverview();
    present(overview);
  }
  if (!area.intersected(hexBoxRect(s.editBox)).empty()) drawMagnified();
}

// A hex outside the map is ignored, so callers can pass a selection without checking it. This is
// also how an outline is wiped, as it exists on the window's surface and not in the sheet.
void EditorWindow::redrawHex(int c, int r) {
  if (c < 1 || r < 1 || c > content().columns || r > content().rows) return;
  redrawSheetArea(hexBoxRect(hexBoxCorner(content().mapTop, c, r)));
}

// Skips a hex scrolled off to the left or the top, and a selection of column or row 0.
// outlineShown_ tells outlineHex that there is an outline to wipe before the selection moves.
void EditorWindow::drawOutline() {
  const EditorState& s = st();
  if (s.selCol <= s.scrollCol || s.selRow <= s.scrollRow) return;
  const Point b = screenBox(s.selCol, s.selRow);
  const std::array<Point, 7> points = {Point{b.x + 13, b.y + 1},  Point{b.x + 25, b.y + 7}, Point{b.x + 25, b.y + 18},
                                       Point{b.x + 13, b.y + 25}, Point{b.x + 1, b.y + 18}, Point{b.x + 1, b.y + 7},
                                       Point{b.x + 13, b.y + 1}};
  surface().drawPolyline(points, Pen{OUTLINE_COLOUR, 2});
  present(Rect::fromSize(b.x, b.y, HEX_BOX_SIZE, HEX_BOX_SIZE).intersected(mapViewRect()));
  outlineShown_ = true;
}

// Moves the selection to mouseCol and mouseRow, which callers set first. The old hex is redrawn
// before selCol and selRow change, since they are the record of where the outline is. If the mouse
// hex is scrolled off to the left or the top, the old selection stays.
void EditorWindow::outlineHex() {
  EditorState& s = st();
  if (s.mouseCol <= s.scrollCol || s.mouseRow <= s.scrollRow) return;
  if (outlineShown_) redrawHex(s.selCol, s.selRow);
  s.selCol = s.mouseCol;
  s.selRow = s.mouseRow;
  drawOutline();
}

// ---------------------------------------------------------------------------------------
// Terrain painting

void EditorWindow::selectEditHex(bool keepUndo) {
  // The edited hex is taken from selCol and selRow and not from the mouse, because outlineHex may
  // have kept the old selection. Unless keepUndo is set, the undo button's snapshot is dropped.
  EditorState& s = st();
  outlineHex();
  s.editCol = s.selCol;
  s.editRow = s.selRow;
  s.editBox = hexBoxCorner(content().mapTop, s.editCol, s.editRow);
  drawMagnified();
  if (!keepUndo) s.undo.valid = false;
}

// Call this after the sheet has changed, with the pixels copied before. An edit that changed
// nothing leaves no history step and does not mark the module changed. The step is recorded ahead
// of markChanged, which grays the undo menu by what the history then holds.
void EditorWindow::recordBoxStep(const Rect& area, EditableSheet before) {
  PixelChange change = boxChange(sheet(), area, std::move(before));
  if (change.unchanged()) return;
  EditStep step;
  step.pixels.push_back(std::move(change));
  editor().history.record(std::move(step));
  markChanged();
}

// Both copies are taken once, at the button press, so a whole drag becomes one undo and one
// history step. With a fill pending neither is taken here: fill() saved the undo button's copy,
// and paintAt makes its own for the history.
void EditorWindow::startPainting(MouseButton button, int x, int y) {
  EditorState& s = st();
  strokeArea_ = hexBoxRect(s.editBox);
  if (!s.fillPending) {
    s.undo.save(sheet(), strokeArea_, false);
    strokeBefore_ = sheet().copyRect(strokeArea_);
  }
  paintButton_ = button;
  const bool fore = button == MouseButton::Left;
  paintAt(x, y, fore);
  if (s.fillPending) return;
  s.painting = true;
}

// Turns a window position into a pixel of the hex box: a point 2 * MAGNIFY + 1 right of the
// magnified corner gives i = 2. A pending fill is used up by this call and records its own step. A
// plain pixel goes to the sheet and the magnified hex, and the map view catches up in endPainting.
void EditorWindow::paintAt(int x, int y, bool fore) {
  EditorState& s = st();
  const int i = (x - MAGNIFIED.x) / MAGNIFY, j = (y - MAGNIFIED.y) / MAGNIFY;
  if (i < 0 || j < 0 || i >= HEX_BOX_SIZE || j >= HEX_BOX_SIZE) return;
  const uint8_t index = fore ? foreIndex() : backIndex();
  if (s.fillPending) {
    const Rect area = hexBoxRect(s.editBox);
    EditableSheet before = sheet().copyRect(area);
    fillInBox(sheet(), s.editBox, i, j, index);
    s.fillPending = false;
    s.busy = false;
    updateCursor();
    recordBoxStep(area, std::move(before));
    drawMagnified();
    redrawHex(s.editCol, s.editRow);
    drawOutline();
    return;
  }
  // A drag sends several moves over one magnified pixel; those that would change nothing stop
  // here.
  if (sheet().index(s.editBox.x + i, s.editBox.y + j) == index) return;
  paintBoxPixel(sheet(), s.editBox, i, j, index);
  drawMagnifiedPixel(i, j);
}

// Compares the stroke's area with the copy from startPainting, so a drag gives one step, or none
// if no pixel differs. strokeBefore_ is set empty because it has been moved from. The redraw then
// brings the finished stroke to the map view.
void EditorWindow::endPainting(bool left) {
  EditorState& s = st();
  s.painting = false;
  paintButton_ = MouseButton::None;
  recordBoxStep(strokeArea_, std::move(strokeBefore_));
  strokeBefore_ = {};
  redrawSheetArea(strokeArea_);
  if (left) drawOutline();
}

// Copies the edited hex's box onto the hex under the mouse. Changes gather in copyStroke_ until
// the button goes up; a copy made outside a stroke is recorded at once. The selection moves to the
// target, while editBox keeps naming the source for the next copy.
void EditorWindow::hexCopyAtMouse() {
  EditorState& s = st();
  const Point target = hexBoxCorner(content().mapTop, s.mouseCol, s.mouseRow);
  const Rect area = hexBoxRect(target);
  s.undo.save(sheet(), area, true);
  EditableSheet before = sheet().copyRect(area);
  hexCopy(sheet(), s.editBox, target);
  // A click and the Shift-drag that follows it are one step of the history.
  PixelChange change = boxChange(sheet(), area, std::move(before));
  if (!change.unchanged()) {
    copyStroke_.pixels.push_back(std::move(change));
    markChanged();
  }
  if (!copyStroking_) endCopyStroke();
  s.selCol = s.mouseCol;
  s.selRow = s.mouseRow;
  redrawSheetArea(area);
}

// The flag is cleared even when no pixel changed, so a stroke cannot run on past the button. The
// menu is refreshed here because markChanged ran while the stroke was not yet in the history.
void EditorWindow::endCopyStroke() {
  copyStroking_ = false;
  if (copyStroke_.empty()) return;
  editor().history.record(std::move(copyStroke_));
  copyStroke_ = {};
  refreshUndoMenu();
}

// Arms the fill; the next press in the magnified hex gives the starting pixel and the colour,
// through startPainting and paintAt. The undo snapshot is taken now, while the box is untouched.
// Until that press busy holds back other commands, and undoButton can call the fill off.
void EditorWindow::fill() {
  EditorState& s = st();
  if (s.editMode != EditMode::Terrain || s.busy) return;
  s.fillPending = true;
  s.busy = true;
  s.undo.save(sheet(), hexBoxRect(s.editBox), false);
  updateCursor();
}

// The copies for the undo button and for the history are both taken before the border is painted.
// The redraw of the area covers the outline, so drawOutline comes last.
void EditorWindow::border() {
  EditorState& s = st();
  if (s.editMode != EditMode::Terrain || s.busy) return;
  const Rect area = hexBoxRect(s.editBox);
  s.undo.save(sheet(), area, false);
  EditableSheet before = sheet().copyRect(area);
  paintHexBorder(sheet(), s.editBox, foreIndex());
  s.painting = false;
  recordBoxStep(area, std::move(before));
  drawMagnified();
  redrawSheetArea(area);
  drawOutline();
}

// The undo button's snapshot is dropped even when the swap is refused, and none is saved for the
// swap, which is taken back through the history instead.
void EditorWindow::swapColours() {
  EditorState& s = st();
  s.undo.valid = false;
  if (s.editMode != EditMode::Terrain || s.busy) return;
  const Rect area = hexBoxRect(s.editBox);
  EditableSheet before = sheet().copyRect(area);
  swapInMask(sheet(), s.editBox, foreIndex(), backIndex());
  recordBoxStep(area, std::move(before));
  drawMagnified();
  redrawSheetArea(area);
  drawOutline();
}

// With a fill or a pick pending this calls it off, and busy stays set just when the coordinates
// procedure is still waiting. Otherwise it pastes the saved box back and records that as a new
// history step, so Ctrl+Z can reverse the undo itself.
void EditorWindow::undoButton() {
  EditorState& s = st();
  if (s.fillPending || s.pickPending) {
    s.fillPending = s.pickPending = false;
    s.busy = s.awaitingClick;
    s.undo.valid = false;
    updateCursor();
    return;
  }
  if (!s.undo.valid || s.busy) return;
  // Back at the place it was taken from, whatever the mode is now.
  EditableSheet before = sheet().copyRect(s.undo.area);
  sheet().paste(s.undo.pixels, {s.undo.area.left, s.undo.area.top});
  recordBoxStep(s.undo.area, std::move(before));
  // A snapshot not marked repeatable is spent by one press; a repeatable one can be pasted again.
  if (!s.undo.repeatable) s.undo.valid = false;
  redrawSheetArea(s.undo.area);
  // selectEditHex goes by the mouse hex, so that is set to the selected hex first; otherwise the
  // selection could jump to another hex.
  s.mouseCol = s.selCol;
  s.mouseRow = s.selRow;
  if (s.editMode == EditMode::Terrain) selectEditHex();
}

void EditorWindow::updateCursor() {
  const EditorState& s = st();
  // A pending fill outranks a pending pick when both are set.
  editor().host.setCursorShape(*this, s.fillPending  ? CursorShape::Fill
                                      : s.pickPending ? CursorShape::Pick
                                                      : CursorShape::Normal);
}

// The dialog writes colours into the state as they are picked, so its result is not needed; the
// repaint shows them.
void EditorWindow::colourPicker() {
  ColourPickerDialog dialog(editor());
  runEditorDialog(editor(), dialog, st().helpContext);
  repaint();
}

// Reads the window's own surface, so a colour can be picked from the map, the overview or the
// magnified hex alike. The left button sets the fore colour, any other the back colour.
void EditorWindow::finishPick(int x, int y, bool fore) {
  EditorState& s = st();
  const Colour c = sheet().snapped(surface().pixel(x, y));
  (fore ? s.foreColour : s.backColour) = c;
  s.pickPending = false;
  s.busy = s.awaitingClick;
  updateCursor();
  drawColourDisplay();
}

// ---------------------------------------------------------------------------------------
// Mouse and keys

void EditorWindow::onMouse(const MouseEvent& m) {
  // A pending pick takes the press before anything else, wherever it lands. Otherwise the areas
  // are tested in turn. Map presses put the hex into mouseCol and mouseRow before calling
  // selectEditHex, hexCopyAtMouse or outlineHex, because those read it from there.
  EditorState& s = st();
  if (sheet().empty()) return;
  switch (m.kind) {
    case MouseEvent::Kind::Down:
      if (s.pickPending) {
        finishPick(m.x, m.y, m.button == MouseButton::Left);
        return;
      }
      if (m.button == MouseButton::Left) {
        if (inOverview(m.x, m.y)) {
          // Centres the view frame on the click. With 40 columns, an overview 120 wide and a frame
          // 31 wide, x = 75 gives 40 * (75 - 15) / 120 = 20. The max calls keep an empty map from
          // dividing by zero.
          const int frameW = content().overviewWidth * s.visibleCols / std::max(content().columns, 1) + 1;
          const int frameH = s.visibleRows * content().overviewHeight / std::max(content().rows, 1);
          s.scrollCol = content().columns * (m.x - frameW / 2) / std::max(content().overviewWidth, 1);
          s.scrollRow = content().rows * (m.y - frameH / 2) / std::max(content().overviewHeight, 1);
          // An odd row is rounded up, but the clamp can bring back an odd limit, such as 41 - 20 =
          // 21. The parity is therefore checked again after it, which gives 20.
          if (s.scrollRow % 2 == 1) ++s.scrollRow;
          s.scrollCol = std::clamp(s.scrollCol, 0, std::max(0, content().columns - s.visibleCols + 1));
          s.scrollRow = std::clamp(s.scrollRow, 0, std::max(0, content().rows - s.visibleRows));
          if (s.scrollRow % 2 == 1) --s.scrollRow;
          repaint();
        } else if (inMapView(m.x, m.y)) {
          s.prevCol = s.mouseCol;
          s.prevRow = s.mouseRow;
          const Point hex = hexAt(m.x, m.y);
          s.mouseCol = hex.x;
          s.mouseRow = hex.y;
          if (s.editMode == EditMode::Terrain) {
            selectEditHex();
          } else if (s.editMode == EditMode::HexCopy) {
            // Set before the copy, so that hexCopyAtMouse leaves the step open for a drag.
            copyStroking_ = true;
            hexCopyAtMouse();
          } else {
            // The fields are filled while selCol and selRow still name the hex being left;
            // loadingFields_ keeps the new names from being stored there.
            loadNameFields(hex.x, hex.y);
            outlineHex();
          }
        } else if (COLOUR_OUTER.contains({m.x, m.y})) {
          colourPicker();
        } else if (inMagnified(m.x, m.y) && s.editMode == EditMode::Terrain) {
          startPainting(MouseButton::Left, m.x, m.y);
        }
      } else if (m.button == MouseButton::Right) {
        if (inMapView(m.x, m.y)) {
          s.prevCol = s.mouseCol;
          s.prevRow = s.mouseRow;
          const Point hex = hexAt(m.x, m.y);
          s.mouseCol = hex.x;
          s.mouseRow = hex.y;
          // In hex copy mode the right button chooses a new source: the old one is redrawn without
          // its outline, then the hex under the mouse becomes both selected and edited.
          if (s.editMode == EditMode::HexCopy) {
            redrawHex(s.editCol, s.editRow);
            selectEditHex();
          }
        } else if (inMagnified(m.x, m.y)) {
          startPainting(MouseButton::Right, m.x, m.y);
        } else if (COLOUR_OUTER.contains({m.x, m.y})) {
          s.pickPending = true;
          s.busy = true;
          updateCursor();
        }
      }
      return;
    case MouseEvent::Kind::Up:
      if (s.painting) endPainting(paintButton_ == MouseButton::Left);
      if (copyStroking_) endCopyStroke();
      return;
    case MouseEvent::Kind::DoubleClick:
      if (!inMapView(m.x, m.y)) return;
      // A double click ends the coordinates procedure; single clicks keep their usual effect while
      // it waits.
      if (s.awaitingClick) {
        const Point hex = hexAt(m.x, m.y);
        finishCoordinates(hex.x, hex.y);
      } else {
        s.prevCol = s.mouseCol;
        s.prevRow = s.mouseRow;
        const Point hex = hexAt(m.x, m.y);
        s.mouseCol = hex.x;
        s.mouseRow = hex.y;
        outlineHex();
      }
      return;
    case MouseEvent::Kind::Move:
      // The buttons held at the time of the move choose the colour, and a move over the magnified
      // hex during a stroke goes no further than this.
      if (s.painting && inMagnified(m.x, m.y)) {
        if (m.rightHeld) paintAt(m.x, m.y, false);
        if (m.leftHeld) paintAt(m.x, m.y, true);
        return;
      }
      if (!inMapView(m.x, m.y)) {
        // Column 0 in labelHex_ means the labels are already empty, which spares clearing them at
        // each move outside the map.
        if (labelHex_.x != 0) {
          setText(ID_LABEL_PRIMARY, "");
          setText(ID_LABEL_ALTERNATE, "");
          labelHex_ = {0, 0};
        }
        return;
      }
      {
        const Point hex = hexAt(m.x, m.y);
        // Moves within one hex end here, so a Shift-drag copies onto a hex as the mouse enters it
        // and not at each pixel.
        if (hex == labelHex_) return;
        showNameLabels(hex.x, hex.y);
        if (s.editMode == EditMode::HexCopy && m.leftHeld && m.shift) {
          s.mouseCol = hex.x;
          s.mouseRow = hex.y;
          hexCopyAtMouse();
        }
      }
      return;
  }
}

// The base dialog gets the key first, and what it handles ends there. keyScroll is turned off when
// a name field takes the focus, which leaves the arrows, C and V to the text being typed.
bool EditorWindow::onKeyDown(const KeyEvent& key) {
  EditorState& s = st();
  if (EditorDialog::onKeyDown(key)) return true;
  if (key.key == vk::ESCAPE) {
    // Esc gives up a wait for a click; it never closes the window.
    if (s.awaitingClick) {
      s.awaitingClick = false;
      s.busy = s.fillPending || s.pickPending;
    }
    return true;
  }
  // The zoom keys are the menu's, so they work whatever has the focus.
  if (key.ctrl && (key.key == vk::OEM_PLUS || key.key == vk::ADD)) {
    onMenu(CMD_EDITOR_ZOOM_MAP);
    return true;
  }
  if (key.ctrl && (key.key == vk::OEM_MINUS || key.key == vk::SUBTRACT)) {
    onMenu(CMD_EDITOR_UNZOOM_MAP);
    return true;
  }
  if (key.ctrl && (key.key == 'Z' || key.key == 'Y')) {
    undoHistory(key.key == 'Y');
    return true;
  }
  if (s.keyScroll) {
    switch (key.key) {
      case vk::LEFT:
        // The comma puts the repaint under the same condition, so a key pressed at the limit is
        // used up without drawing anything. Rows move in twos further down, to keep scrollRow
        // even.
        if (s.scrollCol > 0) --s.scrollCol, repaint();
        return true;
      case vk::UP:
        if (s.scrollRow > 0) s.scrollRow = std::max(0, s.scrollRow - 2), repaint();
        return true;
      case vk::RIGHT:
        if (s.scrollCol < content().columns - s.visibleCols + 1) ++s.scrollCol, repaint();
        return true;
      case vk::DOWN:
        if (s.scrollRow < content().rows - s.visibleRows) s.scrollRow += 2, repaint();
        return true;
      case 'C':
        if (!s.nameKeys || key.ctrl) return false;
        copyHexName();
        return true;
      case 'V':
        if (!s.nameKeys || key.ctrl) return false;
        pasteHexName();
        return true;
      default:
        return false;
    }
  }
  if (key.key == vk::RETURN && s.editMode == EditMode::EditNames) {
    setFocus(focus() == ID_NAME_PRIMARY ? ID_NAME_ALTERNATE : ID_NAME_PRIMARY);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Controls and menu

void EditorWindow::onCommand(int id, ControlEvent event, int) {
  // loadingFields_ marks text set by the program, which would otherwise be stored as if it had
  // been typed. Giving a name field the focus switches to names mode by itself. On leaving, the
  // text is stored before endTyping closes the typing step, so the last letters still belong to
  // it.
  EditorState& s = st();
  if (id == ID_NAME_PRIMARY || id == ID_NAME_ALTERNATE) {
    if (loadingFields_) return;
    if (event == ControlEvent::FocusIn) {
      s.keyScroll = false;
      s.editMode = EditMode::EditNames;
      s.nameKeys = false;
      checkRadio(ID_MODE_EDIT_NAMES);
      loadNameFields(s.selCol, s.selRow);
    } else if (event == ControlEvent::Change) {
      storeNameField(id);
    } else if (event == ControlEvent::FocusOut) {
      storeNameField(id);
      editor().history.endTyping();
      s.keyScroll = true;
    }
    return;
  }
  if (event != ControlEvent::Click) return;
  switch (id) {
    case ID_MODE_TERRAIN:
      redrawHex(s.editCol, s.editRow);
      s.editMode = EditMode::Terrain;
      // Without the flag, blanking the fields would count as typing and erase the selected hex's
      // names.
      loadingFields_ = true;
      setText(ID_NAME_PRIMARY, "");
      setText(ID_NAME_ALTERNATE, "");
      loadingFields_ = false;
      s.nameKeys = true;
      drawOutline();
      break;
    case ID_MODE_HEX_COPY:
      s.editCol = s.selCol;
      s.editRow = s.selRow;
      s.editMode = EditMode::HexCopy;
      s.nameKeys = true;
      loadingFields_ = true;
      setText(ID_NAME_PRIMARY, "");
      setText(ID_NAME_ALTERNATE, "");
      loadingFields_ = false;
      break;
    case ID_MODE_EDIT_NAMES:
      s.editMode = EditMode::EditNames;
      s.nameKeys = false;
      loadNameFields(s.selCol, s.selRow);
      break;
    case ID_FILL: fill(); break;
    case ID_BORDER: border(); break;
    case ID_SWAP_COLOURS: swapColours(); break;
    case ID_UNDO_PAINT: undoButton(); break;
    default: break;
  }
}

// The message is the same for a pending fill or pick, since busy does not tell them apart.
// Commands that call this explain the refusal; fill, border and undoHistory just return.
bool EditorWindow::refusedWhileBusy() {
  if (!st().busy) return false;
  showEditorMessage(editor(), MSG_FINISH_COORDINATES);
  return true;
}

void EditorWindow::onMenu(int id) {
  // The zoom keys call onMenu directly, so a grayed item has to be refused here as well: Ctrl++ at
  // the greatest zoom does nothing.
  if (hasMenuItem(id) && menuItem(id).grayed) return;
  switch (id) {
    case CMD_MODULE_INFORMATION: moduleInformation(); break;
    case CMD_EDITOR_SAVE: save(); break;
    case CMD_EDITOR_QUIT: requestClose(); break;
    case CMD_CLEAR_HEX_NAMES: clearHexNamesCommand(); break;
    case CMD_COPY_HEX_NAME: copyHexName(); break;
    case CMD_PASTE_HEX_NAME: pasteHexName(); break;
    case CMD_COORDINATES: coordinatesCommand(); break;
    case CMD_REPORT_HEX_NAMES: reportHexNames(); break;
    case CMD_MAKE_OVERVIEW: makeOverviewCommand(); break;
    case CMD_EDITOR_HELP: editor().host.showHelp(st().helpContext); break;
    case CMD_EDITOR_ABOUT: about(); break;
    case CMD_SAVE_UNIT_TABLE: saveUnitTableCommand(editor()); break;
    case CMD_LOAD_UNIT_TABLE:
      loadUnitTableCommand(editor());
      refreshUndoMenu();
      break;
    case CMD_EDIT_FORCEPOOLS: runForcepoolsDialog(editor()); break;
    case CMD_ADD_UNITS: runAddUnitsDialog(editor()); break;
    case CMD_EDIT_CARDS: {
      // Arrow scrolling is off while the deck dialog runs. The earlier value is put back, not
      // simply true, because a name field may have turned it off already.
      const bool scroll = st().keyScroll;
      st().keyScroll = false;
      runCardDeckDialog(editor());
      st().keyScroll = scroll;
      break;
    }
    case CMD_EDITOR_UNDO: undoHistory(false); break;
    case CMD_EDITOR_REDO: undoHistory(true); break;
    case CMD_EDITOR_ZOOM_MAP: setMapZoom(zoom().factor + 1); break;
    case CMD_EDITOR_UNZOOM_MAP: setMapZoom(zoom().factor - 1); break;
    default: break;
  }
}

void EditorWindow::onClose() { requestClose(); }

// Returns false when the window stays open. After Yes, a save that is cancelled, refused or fails
// keeps it open too, with the changes still there; No closes without saving.
bool EditorWindow::requestClose() {
  if (st().changed) {
    const MessageAnswer answer = editor().host.messageBox(SAVE_CHANGES_QUESTION, caption(), MessageIcon::Question,
                                                          MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return false;
    if (answer == MessageAnswer::Yes && !save()) return false;
  }
  endDialog(ID_CANCEL);
  return true;
}

void EditorWindow::markChanged() {
  st().changed = true;
  refreshUndoMenu();
}

void EditorWindow::refreshUndoMenu() {
  setMenuGrayed(CMD_EDITOR_UNDO, !editor().history.canUndo());
  setMenuGrayed(CMD_EDITOR_REDO, !editor().history.canRedo());
}

void EditorWindow::refreshZoomMenu() {
  setMenuGrayed(CMD_EDITOR_ZOOM_MAP, zoom().factor >= ClientZoom::MAX_FACTOR);
  setMenuGrayed(CMD_EDITOR_UNZOOM_MAP, zoom().factor <= 1);
}

// The middle hex is worked out before layout changes the visible counts. From scrollCol 10 with 20
// columns shown, the middle is 20; if zooming leaves 10 columns, scrollCol becomes 20 - 5 = 15.
// Near the map's edges the clamps win over the centring. setZoom comes before layout, which
// measures the shown extent.
void EditorWindow::setMapZoom(int factor) {
  factor = std::clamp(factor, 1, ClientZoom::MAX_FACTOR);
  if (factor == zoom().factor) return;
  EditorState& s = st();
  // The hex in the middle of the view stays in the middle.
  const int midCol = s.scrollCol + s.visibleCols / 2, midRow = s.scrollRow + s.visibleRows / 2;
  setZoom({zoom().origin, factor});
  refreshZoomMenu();
  layout();
  s.scrollCol = std::clamp(midCol - s.visibleCols / 2, 0, std::max(0, content().columns - s.visibleCols + 1));
  s.scrollRow = std::clamp(midRow - s.visibleRows / 2, 0, std::max(0, content().rows - s.visibleRows));
  if (s.scrollRow % 2 == 1) --s.scrollRow;
  repaint();
}

// The history changes content and sheet itself and hands back the step, or null when there is none
// to take. What remains is to redraw the touched areas, reload the name fields if they are in use,
// and clear labelHex_ so that the next move over the map rewrites the labels. An undo counts as a
// change to the module too.
void EditorWindow::undoHistory(bool redo) {
  EditorState& s = st();
  if (s.busy) return;
  const EditStep* step = redo ? editor().history.redo(content(), sheet()) : editor().history.undo(content(), sheet());
  if (!step) return;
  // The button's one level would put back pixels from before this.
  s.undo.valid = false;
  for (const PixelChange& p : step->pixels) redrawSheetArea(p.area);
  if (!step->names.empty()) {
    if (s.editMode == EditMode::EditNames) loadNameFields(s.selCol, s.selRow);
    labelHex_ = {0, 0};
  }
  drawOutline();
  markChanged();
}

// ---------------------------------------------------------------------------------------
// Names

void EditorWindow::showNameLabels(int c, int r) {
  if (c < 1 || r < 1 || c > content().columns || r > content().rows) return;
  labelHex_ = {c, r};
  setText(ID_LABEL_PRIMARY, trimmedName(content().hex(c, r).hexName));
  setText(ID_LABEL_ALTERNATE, trimmedName(content().hex(c, r).altHexName));
}

void EditorWindow::loadNameFields(int c, int r) {
  if (c < 1 || r < 1 || c > content().columns || r > content().rows) return;
  loadingFields_ = true;
  setText(ID_NAME_PRIMARY, trimmedName(content().hex(c, r).hexName));
  setText(ID_NAME_ALTERNATE, trimmedName(content().hex(c, r).altHexName));
  loadingFields_ = false;
}

// Runs at each change of a name field and once more when it loses the focus. The name goes to the
// selected hex, not to the one under the mouse.
void EditorWindow::storeNameField(int id) {
  EditorState& s = st();
  if (s.selCol < 1 || s.selRow < 1 || s.selCol > content().columns || s.selRow > content().rows) return;
  HexDefinition& hex = content().hex(s.selCol, s.selRow);
  const char* field = id == ID_NAME_PRIMARY ? hex.hexName : hex.altHexName;
  const std::string typed = text(id).substr(0, HEX_NAME_LENGTH - 1);
  // The field shows a name without its trailing blanks: that is no edit.
  if (typed == trimmedName(field)) return;
  // The hex's index is its distance from the start of the vector. The old value is copied here,
  // ahead of the setters, and change.after is filled in once they have run.
  NameChange change{static_cast<size_t>(&hex - content().hexes.data()), hex, hex};
  if (id == ID_NAME_PRIMARY)
    setPrimaryName(content(), s.selCol, s.selRow, typed);
  else
    setAlternateName(content(), s.selCol, s.selRow, typed);
  change.after = hex;
  editor().history.recordTyping(std::move(change), id);
  markChanged();
  // The labels may be showing the very hex being renamed, and then they follow the typing.
  if (labelHex_ == Point{s.selCol, s.selRow}) showNameLabels(s.selCol, s.selRow);
}

// Compares the name fields byte for byte with a copy from before a command that can rename many
// hexes, and puts those that differ into one step, so a single undo takes back the whole command.
// Nothing is recorded when no name changed.
void EditorWindow::recordNames(const std::vector<HexDefinition>& before) {
  EditStep step;
  for (size_t i = 0; i < before.size() && i < content().hexes.size(); ++i) {
    const HexDefinition& now = content().hexes[i];
    if (std::memcmp(before[i].hexName, now.hexName, sizeof now.hexName) != 0 ||
        std::memcmp(before[i].altHexName, now.altHexName, sizeof now.altHexName) != 0)
      step.names.push_back({i, before[i], now});
  }
  if (step.names.empty()) return;
  editor().history.record(std::move(step));
  markChanged();
  labelHex_ = {0, 0};
}

// The names go into two strings of the editor's state and not to the platform's clipboard.
void EditorWindow::copyHexName() {
  EditorState& s = st();
  if (s.selCol < 1 || s.selRow < 1 || s.selCol > content().columns || s.selRow > content().rows) return;
  s.clipboardPrimary = std::string(fixedText(content().hex(s.selCol, s.selRow).hexName, HEX_NAME_LENGTH));
  s.clipboardAlternate = std::string(fixedText(content().hex(s.selCol, s.selRow).altHexName, HEX_NAME_LENGTH));
}

// Both fields are zeroed before the names are set, so nothing of a longer old name stays behind a
// shorter one. The whole hex is then compared with its earlier copy, and pasting the same names
// leaves no history step.
void EditorWindow::pasteHexName() {
  EditorState& s = st();
  if (s.selCol < 1 || s.selRow < 1 || s.selCol > content().columns || s.selRow > content().rows) return;
  HexDefinition& hex = content().hex(s.selCol, s.selRow);
  NameChange change{static_cast<size_t>(&hex - content().hexes.data()), hex, hex};
  std::fill(std::begin(hex.hexName), std::end(hex.hexName), '\0');
  std::fill(std::begin(hex.altHexName), std::end(hex.altHexName), '\0');
  setPrimaryName(content(), s.selCol, s.selRow, s.clipboardPrimary);
  setAlternateName(content(), s.selCol, s.selRow, s.clipboardAlternate);
  change.after = hex;
  if (std::memcmp(&change.before, &change.after, sizeof hex) != 0) {
    EditStep step;
    step.names.push_back(change);
    editor().history.record(std::move(step));
    markChanged();
  }
  if (s.editMode == EditMode::EditNames) loadNameFields(s.selCol, s.selRow);
  showNameLabels(s.selCol, s.selRow);
}

// There are two chances to back out before anything changes: the question and the names dialog.
// The hexes are copied after both, and recordNames turns the difference into one step.
void EditorWindow::clearHexNamesCommand() {
  if (st().busy) return;
  if (editor().host.messageBox(CLEAR_NAMES_QUESTION, CLEAR_NAMES_CAPTION, MessageIcon::Question,
                               MessageButtons::OkCancel) != MessageAnswer::Ok)
    return;
  DefaultNamesDialog dialog(editor());
  if (runEditorDialog(editor(), dialog, st().helpContext) != ID_OK) return;
  const std::vector<HexDefinition> before = content().hexes;
  for (HexDefinition& hex : content().hexes) {
    std::fill(std::begin(hex.hexName), std::end(hex.hexName), '\0');
    std::fill(std::begin(hex.altHexName), std::end(hex.altHexName), '\0');
  }
  clearHexNames(content(), dialog.primary, dialog.alternate);
  recordNames(before);
  if (st().editMode == EditMode::EditNames) loadNameFields(st().selCol, st().selRow);
}

// First half of a procedure in two parts: it chooses the scheme, sets awaitingClick and returns. A
// double click on the map then calls finishCoordinates, while Esc gives up. Until then busy blocks
// saving, undoing and a second start.
void EditorWindow::coordinatesCommand() {
  EditorState& s = st();
  if (refusedWhileBusy()) return;
  CoordinatesDialog dialog(editor(), s.coordinateScheme);
  const int result = runEditorDialog(editor(), dialog, HELP_EDITOR_COORDINATES);
  const int scheme = result == ID_OK ? dialog.scheme() : 0;
  if (scheme == 0) return;
  s.coordinateScheme = scheme;
  s.awaitingClick = true;
  s.busy = true;
  editor().host.messageBox(coordinateSchemeInfo(scheme).instruction, COORDINATES_CAPTION, MessageIcon::None,
                           MessageButtons::Ok);
}

void EditorWindow::finishCoordinates(int c, int r) {
  EditorState& s = st();
  const std::vector<HexDefinition> before = content().hexes;
  const std::string adjustment = applyCoordinateScheme(content(), s.coordinateScheme, c, r);
  // The wait ends before any message box opens. recordNames can clear labelHex_, so the labels of
  // the clicked hex are written after it.
  s.awaitingClick = false;
  s.busy = s.fillPending || s.pickPending;
  recordNames(before);
  if (!adjustment.empty())
    editor().host.messageBox(adjustment, ERROR_CAPTION, MessageIcon::None, MessageButtons::Ok);
  showNameLabels(c, r);
}

// ---------------------------------------------------------------------------------------
// Files and the rest

bool EditorWindow::save() {
  // Returns true just when the module was written, which requestClose relies on. The overwrite
  // question is asked with the extension already added, since that is the file that would be
  // replaced.
  EditorState& s = st();
  if (refusedWhileBusy()) return false;
  FileDialogRequest request;
  request.save = true;
  request.filters = {{"BRX Modules(*.kzf)", "*.kzf"}, {"All Files", "*.*"}};
  request.initialFolder = s.modulePath.empty() ? s.programFolder + "modules/" : folderOf(s.modulePath);
  if (!s.modulePath.empty()) request.initialName = s.modulePath.substr(folderOf(s.modulePath).size());
  request.pathMustExist = true;
  const FileDialogResult answer = editor().host.fileDialog(request);
  if (!answer.accepted) {
    showFileDialogError(editor(), answer.errorCode);
    return false;
  }
  const std::string path = withExtension(answer.path, "kzf");
  s.rememberedFolder = folderOf(path);
  if (fileExists(path) && editor().host.messageBox(OVERWRITE_QUESTION, WARNING_CAPTION, MessageIcon::Warning,
                                                   MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  WaitCursor wait(editor().host);
  // The id is drawn at the first save that gets this far and reused afterwards; resetForModule
  // carries it over to the next module. The remainder keeps each byte between 0 and 254.
  if (s.runModuleId == std::array<uint8_t, 3>{0, 0, 0})
    for (uint8_t& b : s.runModuleId) b = static_cast<uint8_t>(editor().random.next() % 255);
  const int message = saveModuleFiles(path, content(), sheet(), s.runModuleId);
  if (message != 0) {
    showEditorMessage(editor(), message);
    return false;
  }
  // Set after success, so a failed save leaves the old path and the unsaved mark as they were.
  s.modulePath = path;
  s.changed = false;
  return true;
}

// Starts in the folder last used and then remembers the one chosen. The module itself is not
// altered, so no history step is made and changed stays as it is.
void EditorWindow::reportHexNames() {
  EditorState& s = st();
  FileDialogRequest request;
  request.save = true;
  request.filters = {{"Text file(*.txt)", "*.txt"}, {"All Files", "*.*"}};
  request.initialFolder = s.rememberedFolder;
  request.pathMustExist = true;
  const FileDialogResult answer = editor().host.fileDialog(request);
  if (!answer.accepted) {
    showFileDialogError(editor(), answer.errorCode);
    return;
  }
  const std::string path = withExtension(answer.path, "txt");
  s.rememberedFolder = folderOf(path);
  if (fileExists(path) && editor().host.messageBox(OVERWRITE_QUESTION, WARNING_CAPTION, MessageIcon::Warning,
                                                   MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  WaitCursor wait(editor().host);
  const std::string report = hexNameReport(content());
  if (!replaceFile(path, std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size())))
    showEditorMessage(editor(), MSG_COULD_NOT_OPEN);
}

// The overview lies in the top left corner of the sheet, so remaking it is a pixel edit like the
// others: copied, changed and recorded for undo.
void EditorWindow::makeOverviewCommand() {
  if (refusedWhileBusy()) return;
  WaitCursor wait(editor().host);
  const Rect area{0, 0, content().overviewWidth, content().overviewHeight};
  EditableSheet before = sheet().copyRect(area);
  setText(ID_LABEL_PRIMARY, "Row 0");
  makeOverview(sheet(), layoutOf(content()));
  recordBoxStep(area, std::move(before));
  st().undo.valid = false;
  // No hex has this position, so the next move over the map rewrites the labels. As the column is
  // not 0, a move outside the map clears the text set above.
  labelHex_ = {-1, -1};
  repaint();
}

// Arrow scrolling is off while the text is edited. On OK the dialog writes the text into the
// content itself, and its changed flag decides whether the module is marked. No history step is
// recorded for it.
void EditorWindow::moduleInformation() {
  st().keyScroll = false;
  ModuleInformationDialog dialog(editor());
  if (runEditorDialog(editor(), dialog, st().helpContext) == ID_OK && dialog.changed) markChanged();
  st().keyScroll = true;
}

void EditorWindow::about() {
  EditorAboutDialog dialog(editor());
  runEditorDialog(editor(), dialog, st().helpContext);
}

}  // namespace brx
