#pragma once

#include <string>

#include "common/sheet_import_map.h"
#include "editor/core/editor_messages.h"

namespace brx {

struct Editor;

// Dialog 190: where the map picture goes. The picture is shown fitted into the dialog; the
// designer clicks near the centre of a hex, the picture then shows that part at full size
// and a second click gives the exact centre (or the centres are typed). The same for the
// second hex; the grid's colour and the palette are picked too. OK refuses hexes that
// cannot place the picture, naming why.
class MapPictureDialog final : public EditorDialog {
 public:
  MapPictureDialog(Editor& editor, const Surface& picture, std::string name);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onMouse(const MouseEvent& mouse) override;
  void onPaint() override;
  bool onOk() override;

  // What OK chose.
  MapImportOptions options;

 private:
  Rect viewRect() const;   // the picture's place on the dialog
  Rect shownRect() const;  // where the shown picture (fitted, or the full-size part) lies
  // Picture pixel of a dialog pixel in the view, and back.
  Point toPicture(int x, int y) const;
  Point toView(double x, double y) const;
  HexOnPicture hex(int which) const;
  void setHexCentre(int which, int x, int y);
  void showNextClick();

  const Surface& picture_;
  std::string name_;
  Surface shown_;
  double fit_ = 1;
  int nextHex_ = 0;  // the hex the next click places, 0 or 1
  // After the first click on a shrunk picture: the full-size part around it, from here.
  bool fullSize_ = false;
  Point cropOrigin_;
  bool loading_ = false;
};

// File / Import Map Picture: a PNG or BMP into the map area of the sheet, placed as the
// dialog says; the counter images and the rest of the band stay, the grid is drawn over
// it and the overview made again. One step of Undo; a line says how the colours went.
// Refused with message 16 while something waits for a click. True when the sheet changed.
bool importMapPictureCommand(Editor& editor);

}  // namespace brx
