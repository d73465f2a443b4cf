/*
 * Paints inside one hex box of the sheet, with (i, j) counted from the box's top-left corner. The
 * operations write palette indices straight to the sheet and record nothing themselves; boxChange
 * packs the result for the history.
 */
#include "editor/map/terrain_painting.h"

#include <utility>

namespace brx {

void paintBoxPixel(EditableSheet& sheet, Point box, int i, int j, uint8_t index) {
  if (i < 0 || j < 0 || i >= HEX_BOX_SIZE || j >= HEX_BOX_SIZE) return;
  sheet.setIndex(box.x + i, box.y + j, index);
}

void fillInBox(EditableSheet& sheet, Point box, int i, int j, uint8_t index) {
  if (i < 0 || j < 0 || i >= HEX_BOX_SIZE || j >= HEX_BOX_SIZE) return;
  // The box rectangle bounds the fill, because an area of one colour can run on into the
  // neighbouring hexes.
  sheet.floodFill({box.x + i, box.y + j}, index, hexBoxRect(box));
}

void paintHexBorder(EditableSheet& sheet, Point box, uint8_t index) {
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i)
      if (onHexBorder(i, j)) sheet.setIndex(box.x + i, box.y + j, index);
}

void swapInMask(EditableSheet& sheet, Point box, uint8_t fore, uint8_t back) {
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i) {
      if (!inHexMask(i, j)) continue;
      const uint8_t v = sheet.index(box.x + i, box.y + j);
      // Each pixel is tested once against its old value, so one just turned to `fore` is not
      // turned back. Equal colours change nothing.
      if (v == back)
        sheet.setIndex(box.x + i, box.y + j, fore);
      else if (v == fore)
        sheet.setIndex(box.x + i, box.y + j, back);
    }
}

void hexCopy(EditableSheet& sheet, Point sourceBox, Point targetBox) {
  stampHex(sheet, targetBox, sheet.copyRect(hexBoxRect(sourceBox)));
}

// Call this after painting, since the new pixels are read here; `before` must cover the same
// `area`.
PixelChange boxChange(const EditableSheet& sheet, const Rect& area, EditableSheet before) {
  PixelChange change;
  change.area = area;
  change.before = std::move(before);
  change.after = sheet.copyRect(area);
  return change;
}

}  // namespace brx
