#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/dib.h"

// Loads the bytes as a picture sheet and copies a few rectangles from it, same size and
// stretched, inside and across the picture's edges.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brx::CDib dib;
  if (!dib.loadFromBytes(std::vector<uint8_t>(data, data + size)).ok) return 0;
  const int w = dib.width(), h = dib.height();
  brx::Surface device(64, 48);
  dib.draw(device, device.bounds(), device.bounds());
  dib.draw(device, {-3, -2, 20, 15}, {w - 10, h - 8, w + 13, h + 9});
  dib.draw(device, {5, 5, 60, 40}, {0, 0, w, h});
  dib.draw(device, {0, 0, 7, 3}, {w / 2, h / 2, w, h});
  dib.pixel(w - 1, 0);
  dib.pixel(0, h - 1);
  if (static_cast<int64_t>(w) * h <= 1 << 16) dib.toSurface();
  return 0;
}
