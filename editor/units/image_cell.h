#pragma once

#include "common/editable_sheet.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx {

// The Unit Editor's changes to one 19 x 16 image cell of the working sheet. Every change
// stays inside the cell: the gap and the neighbouring images are never touched.

// Symbol stamps are 13 x 9 pixels put at (1, 1); glyphs are 5 x 6 pixels.
inline constexpr Size STAMP_SIZE{13, 9};
inline constexpr Point STAMP_OFFSET{1, 1};
inline constexpr Size GLYPH_SIZE{5, 6};
inline constexpr int GLYPH_COUNT = 10;

// Combines `pattern` into the cell at `offset` (cell pixels) by AND on the colours, then
// snaps each result to the palette: white leaves a pixel as it is, black makes it black.
// (An AND of palette indices would recolour it: on the cube, white 215 AND red 180 is 148,
// a magenta.) The pattern is clipped to the cell.
void andIntoCell(EditableSheet& sheet, const Rect& cell, const Surface& pattern, Point offset);

// Where a glyph dragged to enlarged-image pixel (cx, cy) lands: columns 0..16 (0..15 for
// glyph 4), rows 0..10.
Point glyphOffset(int glyph, int cx, int cy);

// The outermost ring of the cell in one colour.
void paintCellBorder(EditableSheet& sheet, const Rect& cell, Colour colour);

// Every pixel showing `back` becomes `fore` and every one showing `fore` becomes `back`,
// both as the palette shows them.
void swapCellColours(EditableSheet& sheet, const Rect& cell, Colour fore, Colour back);

// A flood fill from cell pixel `at` over the connected area of its colour, kept inside
// the cell. Returns the pixels changed.
int fillInCell(EditableSheet& sheet, const Rect& cell, Point at, Colour colour);

// Copies one image cell over another (Paste), both of the image size.
void copyCell(EditableSheet& sheet, const Rect& from, const Rect& to);

// The one-level undo of the image editor: the pixels and where they came from, so that it
// goes back to that place whatever is current when it is used.
class CellUndo {
 public:
  void save(const EditableSheet& sheet, const Rect& where);
  // Puts the saved pixels back; false when nothing was ever saved. A glyph being placed
  // restores on every move before the Undo button may use it (valid).
  bool restore(EditableSheet& sheet) const;
  // Whether the Undo button may put the pixels back.
  bool valid() const { return valid_; }
  void setValid(bool valid) { valid_ = valid && !where_.empty(); }
  const Rect& where() const { return where_; }
  const EditableSheet& saved() const { return block_; }

 private:
  EditableSheet block_;
  Rect where_;
  bool valid_ = false;
};

}  // namespace brx
