// The editor's main window: its geometry, the routing of the mouse, the keys, the
// controls and the menu to the map canvas, the hex-name panel and the file commands.
#include "editor/shell/editor_window.h"

#include <algorithm>

#include "common/hex_geometry.h"
#include "editor/cards/card_deck_dialog.h"
#include "editor/map/map_picture_import.h"
#include "editor/map/sheet_picture_import.h"
#include "editor/map/terrain_painting.h"
#include "editor/pools/forcepools_dialog.h"
#include "editor/units/add_units_dialog.h"
#include "editor/units/counter_sheet_dialog.h"
#include "editor/units/define_units_dialog.h"
#include "editor/units/unit_table_commands.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"

namespace brx {

namespace {

using namespace editor_area;

constexpr int MSG_FINISH_COORDINATES = 16;

// The comparisons are strict, so the border pixels do not count: x runs from 2 to 162 and y from
// 261 to 421.
bool inMagnified(int x, int y) {
  return x > MAGNIFIED.x && x < MAGNIFIED.x + MAGNIFIED_SIZE && y > MAGNIFIED.y && y < MAGNIFIED.y + MAGNIFIED_SIZE;
}
// There is no right or lower limit here. A point beyond the last hex still counts, and hexAt
// limits it to the edge of the map.
bool inMapView(int x, int y) { return x > MAP_LEFT && y > MAP_TOP; }
bool inOverview(int x, int y) { return x < OVERVIEW_CLICK_WIDTH && y < OVERVIEW_CLICK_HEIGHT; }

}  // namespace

EditorWindow::EditorWindow(Editor& editor) : EditorDialog(editor, editorWindowTemplate(), &editorMenuTemplate()) {
  // Only the map view zooms: the controls, the overview and the magnified hex lie left of
  // and above it. A host that remembers the window sets the factor before it opens.
  setZoom({{MAP_LEFT, MAP_TOP}, 1});
}

void EditorWindow::onInit() {
  checkRadio(ID_MODE_TERRAIN);
  st().editMode = EditMode::Terrain;
  st().editBox = hexBoxCorner(content().mapTop, st().editCol, st().editRow);
  refreshUndoMenu();
  refreshZoomMenu();
  refreshRecentMenu();
  if (!surface().empty()) {
    layout();
    repaint();
  }
}

// ---------------------------------------------------------------------------------------
// Geometry

Point EditorWindow::hexAt(int x, int y) const {
  // The row comes first because odd rows are shifted 12 pixels to the right. Unscrolled, the point
  // (200, 39) gives row (39 - 21) / 18 + 1 = 2 and column (200 - 171) / 24 + 1 = 2. At (200, 21)
  // the row is 1, the shift applies, and 17 / 24 + 1 gives column 1. The inner max keeps the
  // clamp's range valid for an empty map.
  const EditorState& s = editor().state;
  int row = s.scrollRow + (y - 21) / 18 + 1;
  row = std::clamp(row, 1, std::max(editor().content.rows, 1));
  int column = s.scrollCol + (x - 12 * (row % 2 == 1 ? 1 : 0) - MAP_LEFT) / 24 + 1;
  column = std::clamp(column, 1, std::max(editor().content.columns, 1));
  return {column, row};
}

Point EditorWindow::screenBox(int c, int r) const {
  const EditorState& s = editor().state;
  // Uses the same 24 by 18 grid and odd-row shift as hexAt. Unscrolled, hex (1, 1) has its corner
  // at (183, 17) and hex (1, 2) at (171, 35). Each corner lies 4 pixels above the line where hexAt
  // begins that row, so a change to one formula needs the other checked.
  return {24 * (c - s.scrollCol) + (r % 2 == 1 ? 159 : 147), 18 * (r - s.scrollRow) - 1};
}

Rect EditorWindow::mapViewRect() const {
  const EditorState& s = editor().state;
  const Size shown = shownExtent();
  // The last two values are the right and bottom edges, not a size. With 20 visible rows the
  // bottom is at most 18 + 360 + 7 = 385.
  return {MAP_LEFT, MAP_TOP, shown.width, std::min(shown.height, MAP_TOP + s.visibleRows * 18 + 7)};
}

void EditorWindow::layout() {
  EditorState& s = st();
  // Zoomed, the view fits the part of the surface the window shows.
  const Size client = shownExtent();
  laidOut_ = client;
  // A shown width of 891 gives (891 - 171) / 24 = 30 columns. A height of 400 gives 382 / 18 = 21
  // rows, which the next lines lower to 20.
  s.visibleCols = std::clamp((client.width - MAP_LEFT) / 24, 0, content().columns);
  s.visibleRows = (client.height - MAP_TOP) / 18;
  if (s.visibleRows % 2 == 1) --s.visibleRows;
  s.visibleRows = std::clamp(s.visibleRows, 0, content().rows);
  // One column past the right edge may show, as the arrows allow.
  s.scrollCol = std::clamp(s.scrollCol, 0, std::max(0, content().columns - s.visibleCols + 1));
  s.scrollRow = std::clamp(s.scrollRow, 0, std::max(0, content().rows - s.visibleRows));
  // An even scrollRow puts an odd map row at the top of the view, so the shifted rows keep their
  // places on the screen when the view scrolls.
  if (s.scrollRow % 2 == 1) --s.scrollRow;
}

// ---------------------------------------------------------------------------------------
// Mouse and keys

void EditorWindow::onMouse(const MouseEvent& m) {
  EditorState& s = st();
  if (sheet().empty()) return;
  switch (m.kind) {
    case MouseEvent::Kind::Down:
      // A waiting pick takes the next button press wherever it falls, so this test must come
      // before the press is routed by area.
      if (s.pickPending) {
        finishPick(m.x, m.y, m.button == MouseButton::Left);
        return;
      }
      if (m.button == MouseButton::Left) {
        if (inOverview(m.x, m.y)) {
          // Centres the view on the clicked spot. With 60 columns, an overview 120 wide and 20
          // visible columns, the frame is 41 wide; a click at x = 80 gives 60 * (80 - 20) / 120 =
          // 30, so the view spans 20 columns around column 40.
          const int frameW = content().overviewWidth * s.visibleCols / std::max(content().columns, 1) + 1;
          const int frameH = s.visibleRows * content().overviewHeight / std::max(content().rows, 1);
          s.scrollCol = content().columns * (m.x - frameW / 2) / std::max(content().overviewWidth, 1);
          s.scrollRow = content().rows * (m.y - frameH / 2) / std::max(content().overviewHeight, 1);
          // An odd row is rounded up here, but after the clamp it is rounded down, so that it
          // cannot pass the lower limit.
          if (s.scrollRow % 2 == 1) ++s.scrollRow;
          s.scrollCol = std::clamp(s.scrollCol, 0, std::max(0, content().columns - s.visibleCols + 1));
          s.scrollRow = std::clamp(s.scrollRow, 0, std::max(0, content().rows - s.visibleRows));
          if (s.scrollRow % 2 == 1) --s.scrollRow;
          repaint();
        } else if (inMapView(m.x, m.y)) {
          // The old mouse hex is saved before the new one replaces it. The mode calls below take
          // no hex as argument, so the state has to be up to date before they run.
          s.prevCol = s.mouseCol;
          s.prevRow = s.mouseRow;
          const Point hex = hexAt(m.x, m.y);
          s.mouseCol = hex.x;
          s.mouseRow = hex.y;
          if (s.editMode == EditMode::Terrain) {
            selectEditHex();
          } else if (s.editMode == EditMode::HexCopy) {
            // Marks the copy stroke as open, so that the button's release ends it through
            // endCopyStroke.
            copyStroking_ = true;
            hexCopyAtMouse();
          } else {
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
          if (s.editMode == EditMode::HexCopy) {
            // This must run before selectEditHex, while editCol and editRow still name the old
            // edit hex.
            redrawHex(s.editCol, s.editRow);
            selectEditHex();
          }
        } else if (inMagnified(m.x, m.y)) {
          startPainting(MouseButton::Right, m.x, m.y);
        } else if (COLOUR_OUTER.contains({m.x, m.y})) {
          // A right click on the colour display only starts the pick. The press after it goes to
          // finishPick, and busy holds back undo and the coordinate commands until then.
          s.pickPending = true;
          s.busy = true;
          updateCursor();
        }
      }
      return;
    case MouseEvent::Kind::Up:
      // The release ends a stroke wherever the pointer is, so one that leaves its area is still
      // closed.
      if (s.painting) endPainting(paintButton_ == MouseButton::Left);
      if (copyStroking_) endCopyStroke();
      return;
    case MouseEvent::Kind::DoubleClick:
      if (!inMapView(m.x, m.y)) return;
      // This double-click is the one coordinatesCommand waits for. Single clicks in the map keep
      // their usual effect during the wait.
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
      if (s.painting && inMagnified(m.x, m.y)) {
        // With both buttons held the left one is applied last.
        if (m.rightHeld) paintAt(m.x, m.y, false);
        if (m.leftHeld) paintAt(m.x, m.y, true);
        return;
      }
      if (!inMapView(m.x, m.y)) {
        // The labels are cleared once on leaving the map view; after that labelHex_ is zero and
        // further moves outside do nothing.
        if (labelHex_.x != 0) {
          setText(ID_LABEL_PRIMARY, "");
          setText(ID_LABEL_ALTERNATE, "");
          labelHex_ = {0, 0};
        }
        return;
      }
      {
        const Point hex = hexAt(m.x, m.y);
        // Besides sparing the labels, this return makes a drag with Shift copy once on entering a
        // hex and not on every small move within it.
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
  // keyScroll is off while a name field has the focus, so that arrows and letters reach the field
  // and do not scroll the map or paste a name.
  if (s.keyScroll) {
    switch (key.key) {
      case vk::LEFT:
        // The comma keeps both actions under the one condition, so the window is repainted only
        // when the view really moves.
        if (s.scrollCol > 0) --s.scrollCol, repaint();
        return true;
      case vk::UP:
        // Rows scroll in pairs to keep scrollRow even, as layout does.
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
  // Reached only with keyScroll off, because every branch of the switch above returns. Return then
  // moves between the two name fields.
  if (key.key == vk::RETURN && s.editMode == EditMode::EditNames) {
    setFocus(focus() == ID_NAME_PRIMARY ? ID_NAME_ALTERNATE : ID_NAME_PRIMARY);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Controls and menu

void EditorWindow::onCommand(int id, ControlEvent event, int) {
  EditorState& s = st();
  if (id == ID_NAME_PRIMARY || id == ID_NAME_ALTERNATE) {
    if (loadingFields_) return;
    // Entering a field switches to name editing whatever mode was on, so the radio button has to
    // be set to match.
    if (event == ControlEvent::FocusIn) {
      s.keyScroll = false;
      s.editMode = EditMode::EditNames;
      s.nameKeys = false;
      checkRadio(ID_MODE_EDIT_NAMES);
      loadNameFields(s.selCol, s.selRow);
    } else if (event == ControlEvent::Change) {
      storeNameField(id);
    } else if (event == ControlEvent::FocusOut) {
      // The last text is stored before endTyping, so that it still belongs to the run of typing
      // being closed.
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
      // Without the flag, emptying the fields could reach storeNameField as a Change and wipe the
      // selected hex's names.
      loadingFields_ = true;
      setText(ID_NAME_PRIMARY, "");
      setText(ID_NAME_ALTERNATE, "");
      loadingFields_ = false;
      s.nameKeys = true;
      drawOutline();
      break;
    case ID_MODE_HEX_COPY:
      // The selected hex becomes the edit hex when copying starts; a right click in the map view
      // chooses another.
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

bool EditorWindow::refusedWhileBusy() {
  if (!st().busy) return false;
  showEditorMessage(editor(), MSG_FINISH_COORDINATES);
  return true;
}

void EditorWindow::onMenu(int id) {
  // onKeyDown calls this method directly, so the grayed state is tested here too: Ctrl and plus at
  // the largest zoom does nothing. An id without a menu item goes on to the switch.
  if (hasMenuItem(id) && menuItem(id).grayed) return;
  switch (id) {
    case CMD_MODULE_INFORMATION: moduleInformation(); break;
    case CMD_EDITOR_NEW: newModuleCommand(); break;
    case CMD_EDITOR_OPEN: openModuleCommand(); break;
    case CMD_EDITOR_SAVE: save(); break;
    case CMD_EDITOR_SAVE_AS: save(false); break;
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
    case CMD_IMPORT_SHEET_PICTURE:
      if (importSheetPictureCommand(editor())) repaint();
      // Undo and Redo are refreshed on either result, while the repaint depends on success.
      refreshUndoMenu();
      break;
    case CMD_IMPORT_MAP_PICTURE:
      if (importMapPictureCommand(editor())) repaint();
      refreshUndoMenu();
      break;
    case CMD_IMPORT_COUNTER_SHEET:
      if (importCounterSheetCommand(editor())) repaint();
      refreshUndoMenu();
      break;
    case CMD_EDIT_FORCEPOOLS: runForcepoolsDialog(editor()); break;
    case CMD_EDIT_UNITS: editUnits(); break;
    case CMD_ADD_UNITS: runAddUnitsDialog(editor()); break;
    case CMD_EDIT_CARDS: {
      // The old value is put back, not simply true, because a name field may have had the focus
      // and turned scrolling off.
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
    default:
      // The recent modules have consecutive ids, so the distance from the first one is the slot,
      // beginning at 0.
      if (id >= CMD_RECENT_MODULE_FIRST && id < CMD_RECENT_MODULE_FIRST + RECENT_MODULE_ITEMS)
        openRecentModule(id - CMD_RECENT_MODULE_FIRST);
      break;
  }
}

void EditorWindow::onClose() { requestClose(); }

bool EditorWindow::requestClose() {
  // A cancelled save question returns false and leaves the window open.
  if (!saveChangesFirst()) return false;
  endDialog(ID_CANCEL);
  return true;
}

// Call this after the step is in the history, since the Undo and Redo items are set from what the
// history holds at that moment.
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

void EditorWindow::setMapZoom(int factor) {
  factor = std::clamp(factor, 1, ClientZoom::MAX_FACTOR);
  if (factor == zoom().factor) return;
  EditorState& s = st();
  // The hex in the middle of the view stays in the middle.
  const int midCol = s.scrollCol + s.visibleCols / 2, midRow = s.scrollRow + s.visibleRows / 2;
  // layout reads the extent shown at the current zoom, so the new factor must be set before it
  // runs.
  setZoom({zoom().origin, factor});
  refreshZoomMenu();
  layout();
  s.scrollCol = std::clamp(midCol - s.visibleCols / 2, 0, std::max(0, content().columns - s.visibleCols + 1));
  s.scrollRow = std::clamp(midRow - s.visibleRows / 2, 0, std::max(0, content().rows - s.visibleRows));
  if (s.scrollRow % 2 == 1) --s.scrollRow;
  repaint();
}

bool EditorWindow::undoHistory(bool redo) {
  EditorState& s = st();
  if (s.busy) return false;
  // The history applies the step to the content and the sheet itself. The step it returns serves
  // here to find what must be redrawn, and null means there was nothing to undo or redo.
  const EditStep* step = redo ? editor().history.redo(content(), sheet()) : editor().history.undo(content(), sheet());
  if (!step) return false;
  for (const PixelChange& p : step->pixels) redrawSheetArea(p.area);
  if (!step->names.empty()) {
    if (s.editMode == EditMode::EditNames) loadNameFields(s.selCol, s.selRow);
    // The names under the mouse may have changed, so the next move over the map must write the
    // labels afresh.
    labelHex_ = {0, 0};
  }
  // The outline comes after the sheet areas, whose redrawing may have covered it.
  drawOutline();
  // Taking a step back counts as a change as well, even when it returns the module to its saved
  // form.
  markChanged();
  return true;
}


}  // namespace brx
