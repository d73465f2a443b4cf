#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"

namespace brx {

// Window areas in client pixels; the drawn areas sit beside the dialog's controls.
namespace editor_area {
inline constexpr int OVERVIEW_CLICK_WIDTH = 144;
inline constexpr int OVERVIEW_CLICK_HEIGHT = 100;
inline constexpr Rect COLOUR_OUTER{110, 205, 170, 260};
inline constexpr Rect COLOUR_INNER{125, 215, 155, 250};
inline constexpr Point MAGNIFIED{1, 260};
inline constexpr int MAGNIFY = 6;
inline constexpr int MAGNIFIED_SIZE = 162;
inline constexpr int MAP_LEFT = 171;
inline constexpr int MAP_TOP = 18;
}  // namespace editor_area

// Dialog 102: the editor's main window. It draws the overview, the colour display, the
// magnified hex and the map view from the working sheet, routes the mouse and keys to the
// three edit modes, and runs the menu.
class EditorWindow final : public EditorDialog {
 public:
  explicit EditorWindow(Editor& editor);

  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onMenu(int id) override;
  bool onKeyDown(const KeyEvent& key) override;
  void onMouse(const MouseEvent& mouse) override;
  void onSize(Size client) override;
  void onPaint() override;
  void onClose() override;
  void onCancel() override {}
  bool onOk() override { return false; }
  Size minimumSize() const override { return {400, 430}; }

  // The hex a window position in the map view falls on, limited to the map.
  Point hexAt(int x, int y) const;
  // Top-left corner of hex (c, r)'s box on the window.
  Point screenBox(int c, int r) const;
  // True when the window closed or may close (the save question answered).
  bool requestClose();

 private:
  EditorState& st() { return editor().state; }
  ModuleContent& content() { return editor().content; }
  EditableSheet& sheet() { return editor().sheet; }

  // Drawing.
  // Fits the view to the part of the client the window shows.
  void layout();
  void repaint();
  void drawMapView();
  void drawOverview();
  void drawColourDisplay();
  void drawMagnified();
  void drawMagnifiedPixel(int i, int j);
  void redrawHex(int c, int r);
  void redrawSheetArea(const Rect& sheetArea);
  void drawOutline();
  void outlineHex();
  Rect mapViewRect() const;

  // Terrain.
  void selectEditHex();
  // One edit of a rectangle of the sheet: takes the rectangle once, applies the edit,
  // records the step and redraws what shows the rectangle.
  void boxEdit(const Rect& area, const std::function<void()>& apply);
  void startPainting(MouseButton button, int x, int y);
  void paintAt(int x, int y, bool fore);
  void endPainting(bool left);
  void hexCopyAtMouse();
  void endCopyStroke();
  void fill();
  void border();
  void swapColours();
  void editUnits();
  void undoButton();
  void recordBoxStep(const Rect& area, EditableSheet before);
  void colourPicker();
  // The fill and pick pointers while one waits for its click.
  void updateCursor();
  void finishPick(int x, int y, bool fore);
  uint8_t foreIndex() const { return editor().sheet.nearestIndex(editor().state.foreColour); }
  uint8_t backIndex() const { return editor().sheet.nearestIndex(editor().state.backColour); }

  // Names.
  void showNameLabels(int c, int r);
  void loadNameFields(int c, int r);
  void storeNameField(int id);
  void copyHexName();
  void pasteHexName();
  void clearHexNamesCommand();
  void coordinatesCommand();
  void finishCoordinates(int c, int r);
  void recordNames(const std::vector<HexDefinition>& before);

  // Files and the rest of the menu.
  // Save shows the save dialog with the module's name; Save As with none.
  bool save(bool offerCurrentName = true);
  // Unsaved changes: the question; Yes saves. False when the user cancelled.
  bool saveChangesFirst();
  void newModuleCommand();
  void openModuleCommand();
  void openRecentModule(int slot);
  // Another module is in the editor: the window starts on it as on a first opening.
  void moduleReplaced();
  void refreshRecentMenu();
  void reportHexNames();
  void makeOverviewCommand();
  void moduleInformation();
  void about();
  // Ctrl+Z and Ctrl+Y; returns whether there was a step to take back or do again.
  bool undoHistory(bool redo);
  void markChanged();
  void refreshUndoMenu();
  void refreshZoomMenu();
  // The map view at 1 x, 2 x or 3 x; every mouse rule still works on the unzoomed picture.
  void setMapZoom(int factor);
  bool refusedWhileBusy();

  Size laidOut_;
  bool outlineShown_ = false;
  bool loadingFields_ = false;
  Point labelHex_{0, 0};
  MouseButton paintButton_ = MouseButton::None;
  EditableSheet strokeBefore_;
  bool copyStroking_ = false;
  EditStep copyStroke_;
  Rect strokeArea_;
};

}  // namespace brx
