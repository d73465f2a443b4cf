// brx sheet import of the largest sheet against decoding the same PNG. The picture is the
// largest module's sheet drawn in more colours than its palette holds, as a paint program
// leaves it. The "ratio" counter is (decode + import + BMP bytes) / (decode).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "common/sheet_import.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"

namespace brx::bench {
namespace {

const std::vector<uint8_t>& png() {
  static const std::vector<uint8_t> bytes = [] {
    const IndexedImage sheet = maxSheet(maxModule());
    Surface picture(sheet.width, sheet.height);
    // Every third pixel is nudged off its palette colour: many colours, as after a resize
    // or an anti-aliased brush.
    for (int y = 0; y < sheet.height; ++y)
      for (int x = 0; x < sheet.width; ++x) {
        const Colour c = sheet.palette[sheet.pixels[static_cast<size_t>(y) * sheet.width + x]];
        const int d = (x + y) % 3 == 0 ? (x * 7 + y * 13) % 9 : 0;
        picture.setPixel(x, y, Colour{static_cast<uint8_t>(std::min(255, c.r + d)), c.g, static_cast<uint8_t>(std::max(0, c.b - d))});
      }
    return encodePng(picture);
  }();
  return bytes;
}

void BM_SheetImportOntoFixedPalette(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = png();
  const std::vector<Colour> palette = webPalette216();
  compare(
      state,
      [&] {
        const PictureReadResult read = readPicture(bytes);
        const SheetImportResult imported = importToPalette(read.picture, palette);
        std::vector<uint8_t> bmp = encodeBmp8(imported.sheet);
        benchmark::DoNotOptimize(bmp);
      },
      [&] {
        PngReadResult plain = decodePng(bytes, MAX_IMPORT_PIXELS);
        benchmark::DoNotOptimize(plain);
      });
  state.counters["Mpixels"] = 6048.0 * 4675 / 1e6;
}
BENCHMARK(BM_SheetImportOntoFixedPalette)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
