// The module editor's heavy operations on the largest module (250 x 250 hexes, a 6,048 x
// 4,674 sheet), each against an honest baseline of the same bytes, timed in turn
// (compare.h). The "ratio" counter is (time of the editor's operation) / (the baseline's).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/compare.h"
#include "common/sheet_layout.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/hex_names.h"
#include "editor/map/terrain_painting.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"

namespace brx::bench {
namespace {

const NewModuleRequest LARGEST{MAX_COLUMNS, MAX_ROWS, MAX_UNITS, 126};

std::string folder() {
  static const brx::testing::TempFolder dir("editor_bench");
  return dir.str();
}

std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// New module: the content and its sheet, all 62,500 hexes stamped, against the sheet's
// bytes allocated from the same heap and written once.
void BM_NewLargestModule(benchmark::State& state) {
  const size_t sheetBytes = newModuleSheet(newModuleContent(LARGEST)).image().pixels.size();
  compare(
      state,
      [&] {
        ModuleContent content = newModuleContent(LARGEST);
        EditableSheet sheet = newModuleSheet(content);
        benchmark::DoNotOptimize(sheet.image().pixels.data());
      },
      [&] {
        const std::unique_ptr<uint8_t[]> bytes(new uint8_t[sheetBytes]);
        std::memset(bytes.get(), 7, sheetBytes);
        benchmark::DoNotOptimize(bytes.get());
      });
}
BENCHMARK(BM_NewLargestModule)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Save: the module and the sheet encoded and written, against one write of the same bytes.
void BM_SaveLargestModule(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  const EditableSheet sheet = newModuleSheet(content);
  const std::string path = folder() + "largest.kzf";
  std::vector<uint8_t> all = encodeModule(content);
  const std::vector<uint8_t> sheetBytes = encodeBmp8(sheet.image());
  all.insert(all.end(), sheetBytes.begin(), sheetBytes.end());
  compare(
      state, [&] { saveModuleFiles(path, content, sheet, {1, 2, 3}); },
      [&] { replaceFile(folder() + "plain.bin", all); });
}
BENCHMARK(BM_SaveLargestModule)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One stroke in the magnified hex (a pixel a move over the whole box, then the box
// recorded for undo) against a memcpy of the magnified area and the box.
void BM_StrokeOnLargestSheet(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  EditableSheet sheet = newModuleSheet(content);
  const Point box = hexBoxCorner(content.mapTop, 125, 125);
  const Rect area = hexBoxRect(box);
  std::vector<uint32_t> magnified(162 * 162), copy(162 * 162);
  std::vector<uint8_t> boxBytes(27 * 27), boxCopy(27 * 27);
  uint8_t colour = 0;
  compare(
      state,
      [&] {
        EditableSheet before = sheet.copyRect(area);
        for (int j = 0; j < HEX_BOX_SIZE; ++j) paintBoxPixel(sheet, box, j, j, ++colour);
        PixelChange change = boxChange(sheet, area, std::move(before));
        benchmark::DoNotOptimize(change.after.image().pixels.data());
      },
      [&] {
        std::memcpy(copy.data(), magnified.data(), magnified.size() * sizeof magnified[0]);
        std::memcpy(boxCopy.data(), boxBytes.data(), boxBytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(boxCopy.data());
      });
}
BENCHMARK(BM_StrokeOnLargestSheet)->UseManualTime();

// The hex-name report of 62,500 hexes built and written, against one write of its bytes.
void BM_ReportLargestMap(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  const std::string path = folder() + "report.txt";
  const std::string expected = hexNameReport(content);
  compare(
      state, [&] { replaceFile(path, bytesOf(hexNameReport(content))); },
      [&] { replaceFile(folder() + "plain.txt", bytesOf(expected)); });
}
BENCHMARK(BM_ReportLargestMap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
