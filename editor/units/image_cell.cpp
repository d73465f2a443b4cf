/*
 * Changes the pixels of one image cell inside the shared sheet and keeps a copy for undoing.
 * Callers pass the cell as a rectangle in sheet pixels, and positions within it are offsets from
 * its top left corner. The drawing functions save nothing themselves, so CellUndo::save has to run
 * before them.
 */
#include "editor/units/image_cell.h"

#include <algorithm>

namespace brx {

void andIntoCell(EditableSheet& sheet, const Rect& cell, const Surface& pattern, Point offset) {
  // A 5-pixel-wide glyph at column 16 of a 19-pixel cell keeps its columns 0 to 2 and loses the
  // other two.
  const Rect target = Rect::fromSize(cell.left + offset.x, cell.top + offset.y, pattern.width(), pattern.height())
                          .intersected(cell)
                          .intersected(sheet.bounds());
  for (int y = target.top; y < target.bottom; ++y)
    for (int x = target.left; x < target.right; ++x) {
      const Colour a = sheet.pixel(x, y);
      // Measured from the pattern's unclipped corner, so the picture doesn't shift when its left
      // or top is cut off.
      const Colour b = pattern.pixel(x - cell.left - offset.x, y - cell.top - offset.y);
      sheet.setPixel(x, y, Colour{static_cast<uint8_t>(a.r & b.r), static_cast<uint8_t>(a.g & b.g),
                                  static_cast<uint8_t>(a.b & b.b)});
    }
}

Point glyphOffset(int glyph, int cx, int cy) {
  // Six glyph rows from row 10 just fit the 16 of the cell. Columns may run over the right edge,
  // where andIntoCell cuts them.
  return {std::clamp(cx, 0, glyph == 4 ? 15 : 16), std::clamp(cy, 0, 10)};
}

void paintCellBorder(EditableSheet& sheet, const Rect& cell, Colour colour) {
  // An empty cell would still produce one-pixel strips beside it.
  if (cell.empty()) return;
  const uint8_t index = sheet.nearestIndex(colour);
  sheet.fillRect({cell.left, cell.top, cell.right, cell.top + 1}, index);
  sheet.fillRect({cell.left, cell.bottom - 1, cell.right, cell.bottom}, index);
  sheet.fillRect({cell.left, cell.top, cell.left + 1, cell.bottom}, index);
  sheet.fillRect({cell.right - 1, cell.top, cell.right, cell.bottom}, index);
}

void swapCellColours(EditableSheet& sheet, const Rect& cell, Colour fore, Colour back) {
  const Colour shownFore = sheet.snapped(fore), shownBack = sheet.snapped(back);
  const uint8_t foreIndex = sheet.nearestIndex(fore), backIndex = sheet.nearestIndex(back);
  const Rect area = cell.intersected(sheet.bounds());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const Colour shown = sheet.pixel(x, y);
      // Compares displayed colours, so different indices with the same colour are treated alike.
      // The else lets a pixel change once at most, or the second test could turn it back.
      if (shown == shownBack)
        sheet.setIndex(x, y, foreIndex);
      else if (shown == shownFore)
        sheet.setIndex(x, y, backIndex);
    }
}

int fillInCell(EditableSheet& sheet, const Rect& cell, Point at, Colour colour) {
  return sheet.floodFill({cell.left + at.x, cell.top + at.y}, sheet.nearestIndex(colour), cell);
}

void copyCell(EditableSheet& sheet, const Rect& from, const Rect& to) { sheet.copyFrom(sheet, to, from); }

void CellUndo::save(const EditableSheet& sheet, const Rect& where) {
  block_ = sheet.copyRect(where);
  where_ = where;
  // An empty rectangle marks that there is nothing to restore.
  valid_ = !where.empty();
}

bool CellUndo::restore(EditableSheet& sheet) const {
  if (where_.empty()) return false;
  sheet.paste(block_, {where_.left, where_.top});
  return true;
}

}  // namespace brx
