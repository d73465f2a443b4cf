#pragma once

#include <string>

#include "editor/core/editor_messages.h"
#include "platform/colour.h"

namespace brx {

// Dialog 148: New (1066) or Load (1067). Any other way of closing it means New.
class StartDialog final : public EditorDialog {
 public:
  explicit StartDialog(Editor& editor);
  void onCommand(int id, ControlEvent event, int value) override;
};

// Dialog 163: one of the seventeen coordinate schemes, turned with the spin (right is
// next, 17 wraps to 1). scheme() after OK; Cancel gives 0.
class CoordinatesDialog final : public EditorDialog {
 public:
  // The preview starts from hex (column, row), the selected hex.
  CoordinatesDialog(Editor& editor, int scheme, Point startHex = {1, 1});
  int scheme() const { return scheme_; }
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onCancel() override { scheme_ = 0; }
  void onPaint() override;

 private:
  void show();
  void showPreview();
  int scheme_;
  Point start_;
};

// Dialog 173: the names every map hex gets from Clear Hex Names. Its Cancel button closes
// it without a change, as Esc and the close box do.
class DefaultNamesDialog final : public EditorDialog {
 public:
  explicit DefaultNamesDialog(Editor& editor);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;
  std::string primary, alternate;
};

// Dialog 150: the two painting colours, picked from a palette picture. Each pick is
// snapped to the sheet's palette, so what is shown is what is painted.
class ColourPickerDialog final : public EditorDialog {
 public:
  explicit ColourPickerDialog(Editor& editor);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onMouse(const MouseEvent& mouse) override;
  void onSize(Size client) override;
  void onPaint() override;

 private:
  void draw();
};

// Dialog 172: the module's information text, at most 500 characters.
class ModuleInformationDialog final : public EditorDialog {
 public:
  explicit ModuleInformationDialog(Editor& editor);
  void onInit() override;
  bool onOk() override;
  bool changed = false;
};

// Dialog 100.
class EditorAboutDialog final : public EditorDialog {
 public:
  explicit EditorAboutDialog(Editor& editor);
  void onPaint() override;
};

// The palette picture of the colour picker: the 216 cube in 36 x 6 cells of 10 x 10 pixels
// on black grid lines, over client pixels (14, 14) to (374, 74).
inline constexpr Rect PICKER_PALETTE_AREA{14, 14, 374, 74};
Colour pickerPaletteColour(int x, int y);

}  // namespace brx
