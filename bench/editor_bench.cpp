// The module editor's heavy operations on the largest module (250 x 250 hexes, a 6,048 x
// 4,674 sheet), each against an honest baseline of the same bytes in the same run. The
// "ratio" counter is (time of the editor's operation) / (time of the baseline).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "common/sheet_layout.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/hex_names.h"
#include "editor/map/terrain_painting.h"
#include "platform/file_io.h"

namespace brx::bench {
namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

const NewModuleRequest LARGEST{MAX_COLUMNS, MAX_ROWS, MAX_UNITS, 126};

std::string folder() {
  const auto dir = std::filesystem::temp_directory_path() / "brx_editor_bench";
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

// New module: the content and its sheet, all 62,500 hexes stamped, against one memset of
// the sheet's bytes.
void BM_NewLargestModule(benchmark::State& state) {
  double made = 0, base = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    ModuleContent content = newModuleContent(LARGEST);
    EditableSheet sheet = newModuleSheet(content);
    benchmark::DoNotOptimize(sheet.image().pixels.data());
    auto t1 = Clock::now();
    std::vector<uint8_t> bytes(sheet.image().pixels.size());
    std::memset(bytes.data(), 7, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    auto t2 = Clock::now();
    made += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["ratio"] = made / base;
}
BENCHMARK(BM_NewLargestModule)->Unit(benchmark::kMillisecond)->Iterations(3);

// Save: the module and the sheet encoded and written, against one write of the same bytes.
void BM_SaveLargestModule(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  const EditableSheet sheet = newModuleSheet(content);
  const std::string path = folder() + "largest.kzf";
  std::vector<uint8_t> all = encodeModule(content);
  const std::vector<uint8_t> sheetBytes = encodeBmp8(sheet.image());
  all.insert(all.end(), sheetBytes.begin(), sheetBytes.end());
  double saved = 0, base = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    saveModuleFiles(path, content, sheet, {1, 2, 3});
    auto t1 = Clock::now();
    replaceFile(folder() + "plain.bin", all);
    auto t2 = Clock::now();
    saved += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["ratio"] = saved / base;
}
BENCHMARK(BM_SaveLargestModule)->Unit(benchmark::kMillisecond)->Iterations(3);

// One stroke in the magnified hex (a pixel a move over the whole box, then the box
// recorded for undo) against a memcpy of the magnified area and the box.
void BM_StrokeOnLargestSheet(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  EditableSheet sheet = newModuleSheet(content);
  const Point box = hexBoxCorner(content.mapTop, 125, 125);
  const Rect area = hexBoxRect(box);
  std::vector<uint32_t> magnified(162 * 162), copy(162 * 162);
  std::vector<uint8_t> boxBytes(27 * 27), boxCopy(27 * 27);
  double stroke = 0, base = 0;
  uint8_t colour = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    EditableSheet before = sheet.copyRect(area);
    for (int j = 0; j < HEX_BOX_SIZE; ++j) paintBoxPixel(sheet, box, j, j, ++colour);
    PixelChange change = boxChange(sheet, area, std::move(before));
    benchmark::DoNotOptimize(change.after.image().pixels.data());
    auto t1 = Clock::now();
    std::memcpy(copy.data(), magnified.data(), magnified.size() * sizeof magnified[0]);
    std::memcpy(boxCopy.data(), boxBytes.data(), boxBytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(boxCopy.data());
    auto t2 = Clock::now();
    stroke += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["ratio"] = stroke / base;
}
BENCHMARK(BM_StrokeOnLargestSheet);

// The hex-name report of 62,500 hexes built and written, against one write of its bytes.
void BM_ReportLargestMap(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  const std::string path = folder() + "report.txt";
  double made = 0, base = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    const std::string report = hexNameReport(content);
    replaceFile(path, {reinterpret_cast<const uint8_t*>(report.data()), report.size()});
    auto t1 = Clock::now();
    replaceFile(folder() + "plain.txt", {reinterpret_cast<const uint8_t*>(report.data()), report.size()});
    auto t2 = Clock::now();
    made += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["ratio"] = made / base;
}
BENCHMARK(BM_ReportLargestMap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
