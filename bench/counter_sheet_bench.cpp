// File / Import Counter Sheet (and brx units images) of 32,767 counters from one scanned
// sheet onto the largest module, against decoding the same PNG. The sheet is 182 x 181
// cells of 30 x 26 pixels, each counter a coloured ground with a dark symbol and scanner
// noise. "ratio" is (decode + cut + shrink + palette + cells + units) / (decode).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "common/sheet_import.h"
#include "common/sheet_layout.h"
#include "editor/units/counter_sheet.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"

namespace brx::bench {
namespace {

constexpr CounterSheetGrid GRID{182, 181, {30, 26}, {0, 0}, {0, 0}, CounterBacks::None};

const std::vector<uint8_t>& counterSheet() {
  static const std::vector<uint8_t> bytes = [] {
    Surface picture(GRID.columns * GRID.cell.width, GRID.rows * GRID.cell.height);
    uint32_t noise = 777;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        noise = noise * 1103515245u + 12345u;
        const int n = static_cast<int>((noise >> 16) % 7) - 3;
        const int c = x / GRID.cell.width, r = y / GRID.cell.height, cx = x % GRID.cell.width, cy = y % GRID.cell.height;
        const bool symbol = cx > 6 && cx < 24 && cy > 6 && cy < 20 && (cx == cy + 4 || cx == 30 - cy || cy == 13);
        const int base = symbol ? 30 : 120 + (c * 37 + r * 11) % 120;
        auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
        picture.setPixel(x, y, Colour{byte(base + n), byte(base / 2 + 60 + n), byte(240 - base / 2 + n)});
      }
    return encodePng(picture);
  }();
  return bytes;
}

void BM_CounterSheetImport(benchmark::State& state) {
  ModuleContent module = maxModule();
  const SheetLayout layout = newSheetLayout(module.columns, module.rows, MAX_UNITS);
  module.imageRows = layout.imageRows;
  module.imageCols = layout.imageCols;
  module.mapTop = layout.mapTop;
  const EditableSheet sheet = newSheet(layout);
  const std::vector<uint8_t>& bytes = counterSheet();
  int units = 0;
  compare(
      state,
      [&] {
        ModuleContent content = module;
        EditableSheet target = sheet;
        const PictureReadResult read = readPicture(bytes);
        const CounterSheetResult result = importCounterSheet(read.picture, GRID, {1, 1}, content, target);
        units = static_cast<int>(result.units.size());
        benchmark::DoNotOptimize(target);
      },
      [&] {
        PngReadResult plain = decodePng(bytes, MAX_IMPORT_PIXELS);
        benchmark::DoNotOptimize(plain);
      });
  state.counters["units"] = units;
}
BENCHMARK(BM_CounterSheetImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
