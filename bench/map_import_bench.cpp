// File / Import Map Picture (and brx sheet import --map) of a 6000 x 4600 scanned board onto
// the largest module's sheet, against decoding the same PNG. The board has a hex grid at its
// own pitch and scanner noise on every pixel, so that it holds many colours. "ratio" is
// (decode + placing by two hexes + palette + grid + overview) / (decode).
#include <benchmark/benchmark.h>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "common/sheet_import_map.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"

namespace brx::bench {
namespace {

constexpr int WIDTH = 6000, HEIGHT = 4600;
// The board's hex pitch against the module's 24 x 18.
constexpr double PITCH = 6000.0 / (24 * 252);

const std::vector<uint8_t>& board() {
  static const std::vector<uint8_t> bytes = [] {
    Surface picture(WIDTH, HEIGHT);
    uint32_t noise = 12345;
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        noise = noise * 1103515245u + 12345u;
        const int n = static_cast<int>((noise >> 16) % 9) - 4;
        // Terrain by band, a darker line every hex row and column.
        const bool line = static_cast<int>(y / (18 * PITCH) * 8) % 8 == 0 || static_cast<int>(x / (24 * PITCH) * 8) % 8 == 0;
        const int base = line ? 60 : 120 + (x / 700 + y / 500) % 4 * 30;
        picture.setPixel(x, y, Colour{static_cast<uint8_t>(std::clamp(base + n, 0, 255)),
                                      static_cast<uint8_t>(std::clamp(base + 40 + n, 0, 255)),
                                      static_cast<uint8_t>(std::clamp(base / 2 + n, 0, 255))});
      }
    return encodePng(picture);
  }();
  return bytes;
}

void BM_MapPictureImport(benchmark::State& state) {
  const ModuleContent module = maxModule();
  const IndexedImage image = maxSheet(module);
  const EditableSheet sheet(image.width, image.height, image.palette);
  SheetLayout layout;
  layout.columns = module.columns;
  layout.rows = module.rows;
  layout.mapWidth = image.width;
  layout.mapTop = module.mapTop;
  layout.imageBandHeight = module.mapTop - 1;
  layout.mapHeight = image.height - layout.imageBandHeight;
  layout.imageCols = module.imageCols;
  layout.imageRows = module.imageRows;
  layout.overviewWidth = module.overviewWidth;
  layout.overviewHeight = module.overviewHeight;
  const std::vector<uint8_t>& bytes = board();
  auto on = [&](int c, int r) {
    const Point p = sheetHexCentre(layout.mapTop, c, r);
    return HexOnPicture{c, r, p.x * PITCH, (p.y - layout.imageBandHeight) * PITCH};
  };
  std::string error;
  const std::optional<MapPlacement> placement = placementFromHexes(layout, on(1, 1), on(240, 230), error);
  if (!placement) {
    state.SkipWithError(error.c_str());
    return;
  }
  compare(
      state,
      [&] {
        const PictureReadResult read = readPicture(bytes);
        MapImportResult result = importMapPicture(read.picture, sheet, layout, {*placement, MapPalette::Sheet, colours::black});
        benchmark::DoNotOptimize(result);
      },
      [&] {
        PngReadResult plain = decodePng(bytes, MAX_IMPORT_PIXELS);
        benchmark::DoNotOptimize(plain);
      });
  state.counters["Mpixels"] = WIDTH * HEIGHT / 1e6;
}
BENCHMARK(BM_MapPictureImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
