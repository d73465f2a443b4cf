#include "editor/map/terrain_painting.h"

#include <array>

namespace brx {

void paintBoxPixel(WorkingSheet& sheet, Point box, int i, int j, uint8_t index) {
  if (i < 0 || j < 0 || i >= HEX_BOX_SIZE || j >= HEX_BOX_SIZE) return;
  sheet.set(box.x + i, box.y + j, index);
}

void fillInBox(WorkingSheet& sheet, Point box, int i, int j, uint8_t index) {
  if (i < 0 || j < 0 || i >= HEX_BOX_SIZE || j >= HEX_BOX_SIZE) return;
  const uint8_t target = sheet.index(box.x + i, box.y + j);
  if (target == index) return;
  std::array<Point, HEX_BOX_SIZE * HEX_BOX_SIZE> stack;
  size_t top = 0;
  stack[top++] = {i, j};
  sheet.set(box.x + i, box.y + j, index);
  while (top > 0) {
    const Point p = stack[--top];
    static constexpr Point STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Point s : STEPS) {
      const int x = p.x + s.x, y = p.y + s.y;
      if (x < 0 || y < 0 || x >= HEX_BOX_SIZE || y >= HEX_BOX_SIZE) continue;
      if (sheet.index(box.x + x, box.y + y) != target) continue;
      // Pixels outside the sheet read as index 0 but cannot be set: never revisit them.
      if (!sheet.bounds().contains({box.x + x, box.y + y})) continue;
      sheet.set(box.x + x, box.y + y, index);
      stack[top++] = {x, y};
    }
  }
}

void paintHexBorder(WorkingSheet& sheet, Point box, uint8_t index) {
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i)
      if (onHexBorder(i, j)) sheet.set(box.x + i, box.y + j, index);
}

void swapInMask(WorkingSheet& sheet, Point box, uint8_t fore, uint8_t back) {
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i) {
      if (!inHexMask(i, j)) continue;
      const uint8_t v = sheet.index(box.x + i, box.y + j);
      if (v == back)
        sheet.set(box.x + i, box.y + j, fore);
      else if (v == fore)
        sheet.set(box.x + i, box.y + j, back);
    }
}

void hexCopy(WorkingSheet& sheet, Point sourceBox, Point targetBox) {
  stampHexMask(sheet, targetBox, sheet.read(hexBoxRect(sourceBox)));
}

PixelChange boxChange(const WorkingSheet& sheet, const Rect& area, std::vector<uint8_t> before) {
  PixelChange change;
  change.area = area;
  change.before = std::move(before);
  change.after = sheet.read(area);
  return change;
}

}  // namespace brx
