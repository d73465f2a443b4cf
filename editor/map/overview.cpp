/*
 * Shrinks each hex into a scratch sheet, then stretches that sheet onto the corner of the one it
 * was read from, so no hex is read after the overview has begun to overwrite it.
 */
#include "editor/map/overview.h"

#include "editor/core/hex_box.h"
#include "editor/core/new_module.h"

namespace brx {

void makeOverview(const ModuleContent& content, WorkingSheet& sheet, const std::function<void(int row)>& rowStarted) {
  if (content.columns < 1 || content.rows < 1) return;
  // The spare 7 pixels hold the shift of odd rows: with 20 columns the sheet is 147 wide and an
  // odd row's last hex covers 136 to 142.
  WorkingSheet scratch(content.columns * 7 + 7, content.rows * 6, webPalette216(), 0);
  scratch.fill(scratch.bounds(), scratch.nearest(SHEET_GREY));
  const WorkingSheet::PaletteMap toScratch = scratch.paletteMapFrom(sheet);
  for (int r = 1; r <= content.rows; ++r) {
    if (rowStarted) rowStarted(r);
    const int x0 = r % 2 == 1 ? 3 : 0;
    for (int c = 1; c <= content.columns; ++c) {
      const Point box = hexBoxCorner(content.mapTop, c, r);
      scratch.stretchFrom(sheet, Rect::fromSize(x0 + 7 * (c - 1), 6 * (r - 1), 7, 6),
                          Rect::fromSize(box.x + 3, box.y + 7, 21, 13), toScratch);
    }
  }
  sheet.stretchFrom(scratch, Rect::fromSize(0, 0, content.overviewWidth, content.overviewHeight), scratch.bounds(),
                     sheet.paletteMapFrom(scratch));
}

}  // namespace brx
