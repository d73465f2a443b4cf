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

// Width times height as a BMP's header declares them (either header form), 0 when the
// bytes are too short to say.
uint64_t declaredPixels(const uint8_t* p, size_t size) {
  auto le = [p](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p[at + static_cast<size_t>(i)];
    return v;
  };
  if (size < 26) return 0;
  if (le(14, 4) == 12) return uint64_t{le(18, 2)} * le(20, 2);
  const auto height = static_cast<int32_t>(le(22, 4));
  const uint64_t rows = height < 0 ? 0ull - static_cast<uint64_t>(static_cast<int64_t>(height)) : static_cast<uint64_t>(height);
  return uint64_t{le(18, 4)} * rows;
}

}  // namespace

// Loads the bytes as a picture sheet, copies a few rectangles from it, same size and
// stretched, inside and across the picture's edges; then every form we write it in (the
// PNG of `brx sheet`, the 8-bit sheet the editor saves) decodes to the same pixels.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The paths of a picture of millions of pixels are those of a small one, at a thousand
  // times the cost: the fuzzer stays on pictures of at most 512 x 512.
  if (declaredPixels(data, size) > 512 * 512) return -1;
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
