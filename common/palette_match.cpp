/*
 * Finds the palette entry nearest to a colour without trying the whole palette. nearest turns the
 * colour into a cell number, candidates fills that cell's list in cells_ on first use, and the
 * search runs over the list alone. The filling happens inside const calls, so threads sharing one
 * matcher need a lock.
 */
#include "common/palette_match.h"

#include <algorithm>
#include <cstdlib>

namespace brx {

PaletteMatcher::PaletteMatcher(std::vector<Colour> palette) : palette_(std::move(palette)) {
  if (palette_.size() > 256) palette_.resize(256);
}

const std::vector<uint8_t>& PaletteMatcher::candidates(int cell) const {
  if (cells_.empty()) cells_.resize(4096);
  std::vector<uint8_t>& list = cells_[static_cast<size_t>(cell)];
  if (!list.empty()) return list;
  const int lo[3] = {(cell >> 8) * 16, (cell >> 4 & 15) * 16, (cell & 15) * 16};
  auto axis = [](int v, int low, bool farthest) {
    const int high = low + 15;
    if (farthest) return std::max(std::abs(v - low), std::abs(v - high));
    return v < low ? low - v : v > high ? v - high : 0;
  };
  auto boxDistance = [&](const Colour& c, bool farthest) {
    const int dr = axis(c.r, lo[0], farthest), dg = axis(c.g, lo[1], farthest), db = axis(c.b, lo[2], farthest);
    return dr * dr + dg * dg + db * db;
  };
  int bound = 1 << 30;
  // An entry whose closest point of the cell lies beyond bound loses to the entry that set bound,
  // wherever in the cell the colour is. That entry passes its own test, so with a palette a filled
  // list is not empty.
  for (const Colour& c : palette_) bound = std::min(bound, boxDistance(c, true));
  for (size_t i = 0; i < palette_.size(); ++i)
    if (boxDistance(palette_[i], false) <= bound) list.push_back(static_cast<uint8_t>(i));
  return list;
}

uint8_t PaletteMatcher::nearest(Colour c) const {
  if (palette_.empty()) return 0;
  int best = 1 << 30;
  uint8_t bestIndex = 0;
  for (uint8_t i : candidates((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4))) {
    const Colour& p = palette_[i];
    const int d = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  return bestIndex;
}

}  // namespace brx
