#pragma once

#include <cstdint>
#include <vector>

#include "platform/colour.h"

namespace brx {

// The nearest entry of a palette (at most 256 entries are used) to a colour, by squared
// distance in RGB, the lowest index among equally near ones. The colour cube is cut into
// 16 x 16 x 16 cells; each cell lists, in palette order, the entries that can be nearest to
// some colour inside it, so a search looks at a handful. Cells are listed when first asked.
class PaletteMatcher {
 public:
  PaletteMatcher() = default;
  explicit PaletteMatcher(std::vector<Colour> palette);

  const std::vector<Colour>& palette() const { return palette_; }
  // 0 for an empty palette.
  uint8_t nearest(Colour c) const;

 private:
  const std::vector<uint8_t>& candidates(int cell) const;

  std::vector<Colour> palette_;
  mutable std::vector<std::vector<uint8_t>> cells_;
};

}  // namespace brx
