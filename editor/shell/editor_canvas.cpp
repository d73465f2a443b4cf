// The map canvas of the editor's window: the overview, the colour display, the magnified
// hex and the map view drawn from the sheet, and the painting tools that change it.
#include <algorithm>
#include <array>
#include <functional>

#include "common/sheet_layout.h"
#include "editor/map/terrain_painting.h"
#include "editor/shell/editor_dialogs.h"
#include "editor/shell/editor_window.h"
#include "editor/units/define_units_dialog.h"

namespace brx {

namespace {

using namespace editor_area;

constexpr Colour OUTLINE_COLOUR = colours::yellow;

}  // namespace

// ---------------------------------------------------------------------------------------
// Drawing

void EditorWindow::onSize(Size) {
  layout();
  repaint();
}

void EditorWindow::onPaint() { repaint(); }

// Everything is drawn again from the sheet, and presentAll() then shows it in one go. Nothing is
// drawn while the surface or the sheet is empty, so a call before either exists does no harm.
void EditorWindow::repaint() {
  if (surface().empty() || sheet().empty()) return;
  // The extent can differ from the one last laid out without a resize: moduleReplaced() empties
  // laidOut_, so this comparison brings the layout up to date for the new module.
  if (shownExtent() != laidOut_) layout();
  surface().fillRect(surface().bounds(), DIALOG_FACE);
  drawMapView();
  drawOverview();
  drawColourDisplay();
  // drawMapView() has just copied the plain sheet over any outline, so the flag must drop here.
  // Left set, it would make outlineHex() wipe an outline that is no longer on screen.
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

// Scrolling moves the source rectangle by 24 pixels a column and 18 a row. With scrollCol 3 and
// scrollRow 2 the copy starts at sheet pixel (72, mapTop + 36). The fill before it takes the whole
// shown extent, so parts the map view does not cover are left in the dialog colour.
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
  // A map without columns or rows would make the divisions below divide by zero, so it gets its
  // overview without a frame.
  if (content().columns < 1 || content().rows < 1) return;
  // The frame is the visible part of the map scaled to the overview, multiplied before dividing to
  // keep precision. With an overview 100 wide, 40 columns and 20 of them visible, frameW is 51. At
  // scrollCol 20 the left edge would be 50, but the limit 100 - 51 - 1 makes it 48, so the
  // two-pixel right strip ends on pixel 99, the last one inside.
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

void EditorWindow::drawMagnified() {
  sheet().draw(surface(), Rect::fromSize(MAGNIFIED.x, MAGNIFIED.y, MAGNIFIED_SIZE, MAGNIFIED_SIZE), hexBoxRect(st().editBox));
  present(Rect::fromSize(MAGNIFIED.x, MAGNIFIED.y, MAGNIFIED_SIZE, MAGNIFIED_SIZE));
}

// Takes a pixel of the hex box, not of the window. During a stroke this one enlarged cell is all
// that is updated; the map view and the overview catch up when endPainting() redraws the stroke's
// area.
void EditorWindow::drawMagnifiedPixel(int i, int j) {
  const Point box = st().editBox;
  sheet().draw(surface(), Rect::fromSize(MAGNIFIED.x + MAGNIFY * i, MAGNIFIED.y + MAGNIFY * j, MAGNIFY, MAGNIFY),
               Rect::fromSize(box.x + i, box.y + j, 1, 1));
  present(Rect::fromSize(MAGNIFIED.x + MAGNIFY * i, MAGNIFIED.y + MAGNIFY * j, MAGNIFY, MAGNIFY));
}

// The area is in sheet pixels. It is moved to window pixels, clipped to the map view and moved
// back for the source, so both rectangles keep the same size. With scrollCol 2, sheet x 60 lands
// at MAP_LEFT + 12. The copy covers an outline lying there, so a caller that wants it kept must
// call drawOutline() afterwards.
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

// Hexes count from 1, so the initial or cleared position 0 and anything past the last column or
// row is ignored.
void EditorWindow::redrawHex(int c, int r) {
  if (c < 1 || r < 1 || c > content().columns || r > content().rows) return;
  redrawSheetArea(hexBoxRect(hexBoxCorner(content().mapTop, c, r)));
}

void EditorWindow::drawOutline() {
  const EditorState& s = st();
  // The scroll position is the number of columns or rows hidden, while hexes count from 1. With
  // scrollCol 3, columns 1 to 3 are out of view and column 4 is the first that can be outlined.
  if (s.selCol <= s.scrollCol || s.selRow <= s.scrollRow) return;
  const Point b = screenBox(s.selCol, s.selRow);
  const std::array<Point, 7> points = {Point{b.x + 13, b.y + 1},  Point{b.x + 25, b.y + 7}, Point{b.x + 25, b.y + 18},
                                       Point{b.x + 13, b.y + 25}, Point{b.x + 1, b.y + 18}, Point{b.x + 1, b.y + 7},
                                       Point{b.x + 13, b.y + 1}};
  surface().drawPolyline(points, Pen{OUTLINE_COLOUR, 2});
  present(Rect::fromSize(b.x, b.y, HEX_BOX_SIZE, HEX_BOX_SIZE).intersected(mapViewRect()));
  outlineShown_ = true;
}

void EditorWindow::outlineHex() {
  EditorState& s = st();
  if (s.mouseCol <= s.scrollCol || s.mouseRow <= s.scrollRow) return;
  // The old outline is removed by copying its hex from the sheet again. This has to come before
  // selCol and selRow change, as they are the only record of where that outline is.
  if (outlineShown_) redrawHex(s.selCol, s.selRow);
  s.selCol = s.mouseCol;
  s.selRow = s.mouseRow;
  drawOutline();
}

// ---------------------------------------------------------------------------------------
// Terrain painting

void EditorWindow::selectEditHex() {
  EditorState& s = st();
  outlineHex();
  // The selection is used and not the mouse position, because outlineHex() leaves the selection as
  // it was when the mouse hex is scrolled out of view. The edited hex and the outlined one thus
  // stay the same.
  s.editCol = s.selCol;
  s.editRow = s.selRow;
  s.editBox = hexBoxCorner(content().mapTop, s.editCol, s.editRow);
  drawMagnified();
}

// Compares the copy taken before an edit with the sheet as it is now. An edit that altered no
// pixel, such as painting with the colour already there, adds no step to the history and does not
// mark the module as changed.
void EditorWindow::recordBoxStep(const Rect& area, EditableSheet before) {
  PixelChange change = boxChange(sheet(), area, std::move(before));
  if (change.unchanged()) return;
  EditStep step;
  step.pixels.push_back(std::move(change));
  editor().history.record(std::move(step));
  markChanged();
}

// Runs a whole edit as one undoable step. The copy must be taken before apply() runs, and the area
// must cover every pixel that apply() writes: a change outside it would be neither recorded nor
// redrawn. The outline comes last because the redraw copies the sheet over it.
void EditorWindow::boxEdit(const Rect& area, const std::function<void()>& apply) {
  EditableSheet before = sheet().copyRect(area);
  apply();
  recordBoxStep(area, std::move(before));
  // The map view, the overview corner and the magnified hex, where the area shows.
  redrawSheetArea(area);
  drawOutline();
}

void EditorWindow::startPainting(MouseButton button, int x, int y) {
  EditorState& s = st();
  strokeArea_ = hexBoxRect(s.editBox);
  if (!s.fillPending) strokeBefore_ = sheet().copyRect(strokeArea_);
  paintButton_ = button;
  const bool fore = button == MouseButton::Left;
  paintAt(x, y, fore);
  if (s.fillPending) return;
  s.painting = true;
}

void EditorWindow::paintAt(int x, int y, bool fore) {
  EditorState& s = st();
  const int i = (x - MAGNIFIED.x) / MAGNIFY, j = (y - MAGNIFIED.y) / MAGNIFY;
  if (i < 0 || j < 0 || i >= HEX_BOX_SIZE || j >= HEX_BOX_SIZE) return;
  const uint8_t index = fore ? foreIndex() : backIndex();
  if (s.fillPending) {
    // The wait ends before the edit runs, and busy falls back to whatever else is still waiting
    // for a click. Without that the other tools, which refuse to start while busy, would stay
    // blocked.
    s.fillPending = false;
    s.busy = s.awaitingClick || s.pickPending;
    updateCursor();
    boxEdit(hexBoxRect(s.editBox), [&] { fillInBox(sheet(), s.editBox, i, j, index); });
    return;
  }
  // Palette indexes are compared, so a drag that stays on one pixel or crosses it again paints and
  // redraws it once.
  if (sheet().index(s.editBox.x + i, s.editBox.y + j) == index) return;
  paintBoxPixel(sheet(), s.editBox, i, j, index);
  drawMagnifiedPixel(i, j);
}

// The pixels painted since the stroke began become a single history step, so one undo takes back
// the whole stroke. The redraw then brings the map view and the overview up to date.
void EditorWindow::endPainting(bool left) {
  EditorState& s = st();
  s.painting = false;
  paintButton_ = MouseButton::None;
  recordBoxStep(strokeArea_, std::move(strokeBefore_));
  strokeBefore_ = {};
  redrawSheetArea(strokeArea_);
  if (left) drawOutline();
}

void EditorWindow::hexCopyAtMouse() {
  EditorState& s = st();
  const Point target = hexBoxCorner(content().mapTop, s.mouseCol, s.mouseRow);
  const Rect area = hexBoxRect(target);
  // Copies the target hex alone, before the edited hex is painted over it, so that undo can bring
  // the target back.
  EditableSheet before = sheet().copyRect(area);
  hexCopy(sheet(), s.editBox, target);
  // A click and the Shift-drag that follows it are one step of the history.
  PixelChange change = boxChange(sheet(), area, std::move(before));
  if (!change.unchanged()) {
    copyStroke_.pixels.push_back(std::move(change));
    markChanged();
  }
  // Outside a drag the copy is closed as a step of its own at once. During one, the changes gather
  // in copyStroke_ until endCopyStroke() records them together.
  if (!copyStroking_) endCopyStroke();
  s.selCol = s.mouseCol;
  s.selRow = s.mouseRow;
  redrawSheetArea(area);
}

// Can be called with nothing gathered: it then just ends the drag. The undo menu is refreshed here
// because the history gains its step only now, after hexCopyAtMouse() has marked the module
// changed.
void EditorWindow::endCopyStroke() {
  copyStroking_ = false;
  if (copyStroke_.empty()) return;
  editor().history.record(std::move(copyStroke_));
  copyStroke_ = {};
  refreshUndoMenu();
}

// Only arms the fill. The work is done by paintAt() at the next click inside the magnified hex,
// and busy keeps the other tools off until that click or until undoButton() gives the fill up.
void EditorWindow::fill() {
  EditorState& s = st();
  if (s.editMode != EditMode::Terrain || s.busy) return;
  s.fillPending = true;
  s.busy = true;
  updateCursor();
}

void EditorWindow::border() {
  EditorState& s = st();
  if (s.editMode != EditMode::Terrain || s.busy) return;
  s.painting = false;
  boxEdit(hexBoxRect(s.editBox), [&] { paintHexBorder(sheet(), s.editBox, foreIndex()); });
}

void EditorWindow::swapColours() {
  EditorState& s = st();
  if (s.editMode != EditMode::Terrain || s.busy) return;
  boxEdit(hexBoxRect(s.editBox), [&] { swapInMask(sheet(), s.editBox, foreIndex(), backIndex()); });
}

// The button's one level is the newest step of the history, so it and Ctrl+Z always take
// back the same edit. It first gives up a fill or a colour pick that waits for its click.
void EditorWindow::undoButton() {
  EditorState& s = st();
  if (s.fillPending || s.pickPending) {
    s.fillPending = s.pickPending = false;
    s.busy = s.awaitingClick;
    updateCursor();
    return;
  }
  if (s.busy || !undoHistory(false)) return;
  // selectEditHex() selects the hex under the mouse, so the mouse position is first set to the
  // selection. The selected hex then stays selected after the undo, and its magnified picture is
  // drawn again.
  s.mouseCol = s.selCol;
  s.mouseRow = s.selRow;
  if (s.editMode == EditMode::Terrain) selectEditHex();
}

void EditorWindow::updateCursor() {
  const EditorState& s = st();
  editor().host.setCursorShape(*this, s.fillPending  ? CursorShape::Fill
                                      : s.pickPending ? CursorShape::Pick
                                                      : CursorShape::Normal);
}

void EditorWindow::colourPicker() {
  ColourPickerDialog dialog(editor());
  runEditorDialog(editor(), dialog, st().helpContext);
  repaint();
}

void EditorWindow::editUnits() {
  runDefineUnitsDialog(editor(), sheet(), [this] { colourPicker(); });
  // The Unit Editor painted into the sheet under the map view.
  repaint();
  refreshUndoMenu();
}

void EditorWindow::finishPick(int x, int y, bool fore) {
  EditorState& s = st();
  // The colour comes from the window's surface, so whatever is drawn there can be picked, not just
  // the map. Snapping turns it into a colour of the sheet's palette.
  const Colour c = sheet().snapped(surface().pixel(x, y));
  (fore ? s.foreColour : s.backColour) = c;
  s.pickPending = false;
  s.busy = s.awaitingClick;
  updateCursor();
  drawColourDisplay();
}


}  // namespace brx
