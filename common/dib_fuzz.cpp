#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/dib.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"

namespace {

bool samePixels(const brx::Surface& a, const brx::Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.row(y)[x] & 0xFFFFFF) != (b.row(y)[x] & 0xFFFFFF)) return false;
  return true;
}

}  // namespace

// Loads the bytes as a picture sheet, copies a few rectangles from it, same size and
// stretched, inside and across the picture's edges; then every form we write it in (the
// PNG of `brx sheet`, the 8-bit sheet the editor saves) decodes to the same pixels.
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
  const brx::Surface whole = dib.toSurface();
  if (whole.width() != w || whole.height() != h) __builtin_trap();

  const brx::PngReadResult png = brx::decodePng(brx::encodePng(whole), uint64_t{1} << 32);
  if (!png.picture || !samePixels(*png.picture, whole)) __builtin_trap();
  if (dib.indexed()) {
    brx::CDib again;
    if (!again.loadFromBytes(brx::encodeBmp8(dib.indexedImage())).ok || !samePixels(again.toSurface(), whole))
      __builtin_trap();
  }
  return 0;
}
