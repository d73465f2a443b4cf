#include "editor/units/image_cell.h"

#include <gtest/gtest.h>

#include "common/module_model.h"

namespace brx {
namespace {

// A sheet holding two neighbouring image cells of a grid row on the 216-colour cube.
struct TwoCells {
  EditableSheet sheet{2 * IMAGE_PITCH_X + 5, IMAGE_HEIGHT + 4, webPalette216(), 100};
  Rect first = Rect::fromSize(1, 1, IMAGE_WIDTH, IMAGE_HEIGHT);
  Rect second = Rect::fromSize(1 + IMAGE_PITCH_X, 1, IMAGE_WIDTH, IMAGE_HEIGHT);
  TwoCells() {
    sheet.fillRect(first, sheet.nearestIndex(colours::red));
    sheet.fillRect(second, sheet.nearestIndex(colours::white));
  }
};

TEST(ImageCellTest, StampsCombineByColourNotByIndex) {
  TwoCells t;
  // A stamp: white ground, a black bar across its middle row.
  Surface stamp(STAMP_SIZE.width, STAMP_SIZE.height, colours::white);
  for (int x = 0; x < STAMP_SIZE.width; ++x) stamp.setPixel(x, 4, colours::black);
  andIntoCell(t.sheet, t.first, stamp, STAMP_OFFSET);
  // White on red leaves red (an AND of the cube's indices 215 and 180 would give magenta).
  EXPECT_EQ(t.sheet.pixel(t.first.left + 2, t.first.top + 2), colours::red);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 1, t.first.top + 5), colours::black);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 14, t.first.top + 5), colours::red);  // past the stamp
  // A coloured stamp pixel on white takes the stamp's colour, snapped to the cube.
  Surface blue(1, 1, Colour{0, 0, 250});
  andIntoCell(t.sheet, t.second, blue, {3, 3});
  EXPECT_EQ(t.sheet.pixel(t.second.left + 3, t.second.top + 3), (Colour{0, 0, 255}));
}

TEST(ImageCellTest, GlyphOnTheLastImageOfARowStaysInItsCell) {
  TwoCells t;
  Surface glyph(GLYPH_SIZE.width, GLYPH_SIZE.height, colours::black);
  const Point at = glyphOffset(1, 40, 40);
  EXPECT_EQ(at, (Point{16, 10}));
  EXPECT_EQ(glyphOffset(4, 40, -3), (Point{15, 0}));
  // The first cell plays the last image of its row: the glyph reaches past column 18.
  andIntoCell(t.sheet, t.first, glyph, at);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 18, t.first.top + 15), colours::black);
  EXPECT_EQ(t.sheet.index(t.first.right, t.first.top + 12), 100);  // the gap is untouched
  for (int y = t.second.top; y < t.second.bottom; ++y) EXPECT_EQ(t.sheet.pixel(t.second.left, y), colours::white);
}

TEST(ImageCellTest, BorderSwapFillAndUndo) {
  TwoCells t;
  CellUndo undo;
  EXPECT_FALSE(undo.restore(t.sheet));
  undo.save(t.sheet, t.first);
  paintCellBorder(t.sheet, t.first, colours::white);
  int ring = 0;
  for (int y = t.first.top; y < t.first.bottom; ++y)
    for (int x = t.first.left; x < t.first.right; ++x) ring += t.sheet.pixel(x, y) == colours::white;
  EXPECT_EQ(ring, 2 * IMAGE_WIDTH + 2 * (IMAGE_HEIGHT - 2));
  // Fore and back swap; other colours stay.
  t.sheet.setPixel(t.first.left + 5, t.first.top + 5, colours::black);
  swapCellColours(t.sheet, t.first, colours::white, colours::red);
  EXPECT_EQ(t.sheet.pixel(t.first.left, t.first.top), colours::red);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 3, t.first.top + 3), colours::white);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 5, t.first.top + 5), colours::black);
  // The fill covers the white inside and stops at the cell, not spilling into the white
  // neighbour.
  EXPECT_EQ(fillInCell(t.sheet, t.first, {3, 3}, Colour{0, 250, 0}), (IMAGE_WIDTH - 2) * (IMAGE_HEIGHT - 2) - 1);
  EXPECT_EQ(t.sheet.pixel(t.second.left, t.second.top), colours::white);
  // Undo goes back to where it was saved, whichever cell is shown now.
  undo.setValid(true);
  ASSERT_TRUE(undo.restore(t.sheet));
  EXPECT_EQ(t.sheet.pixel(t.first.left, t.first.top), colours::red);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 3, t.first.top + 3), colours::red);
  // Paste copies a whole cell.
  copyCell(t.sheet, t.second, t.first);
  EXPECT_EQ(t.sheet.pixel(t.first.left + 3, t.first.top + 3), colours::white);
}

}  // namespace
}  // namespace brx
