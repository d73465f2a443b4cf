/*
 * Describes the hexagon inside its square box by one start column per row; the membership test,
 * border test and stamping all derive from that table.
 */
#include "editor/core/hex_box.h"

#include <array>
#include <cstring>

namespace brx {

int maskStart(int j) {
  static constexpr std::array<int, 27> START = {27, 12, 10, 8, 6, 4, 2, 1, 1, 1, 1,  1,  1, 1,
                                                1,  1,  1,  1, 1, 1, 2, 4, 6, 8, 10, 12, 27};
  // Row 1 starts at 12 and so covers columns 12 to 14; 27 gives an empty range.
  return j < 0 || j > 26 ? 27 : START[static_cast<size_t>(j)];
}

bool inHexMask(int i, int j) {
  const int a = maskStart(j);
  return i >= a && i <= 26 - a;
}

bool onHexBorder(int i, int j) {
  if (!inHexMask(i, j)) return false;
  // Diagonal neighbours count too.
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di)
      if (!inHexMask(i + di, j + dj)) return true;
  return false;
}

void stampHexMask(WorkingSheet& sheet, Point box, const std::vector<uint8_t>& tile) {
  if (tile.size() != static_cast<size_t>(HEX_BOX_SIZE) * HEX_BOX_SIZE) return;
  for (int j = 1; j <= 25; ++j) {
    const int a = maskStart(j);
    sheet.writeRun(box.x + a, box.y + j, tile.data() + static_cast<size_t>(j) * HEX_BOX_SIZE + a, 27 - 2 * a);
  }
}

}  // namespace brx
