// The editor's unit table and unit list on the largest module (32,767 units), each against
// an honest baseline timed in turn (compare.h). The "ratio" counter is (time of the real
// operation) / (time of the baseline).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "editor/units/unit_rules.h"
#include "editor/units/unit_table.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_host.h"

namespace brx::bench {
namespace {

QtHost* host = nullptr;

const ModuleContent& content() {
  static const ModuleContent c = maxModule();
  return c;
}

std::string tablePath() {
  const auto dir = std::filesystem::temp_directory_path() / "brx_units_bench";
  std::filesystem::create_directories(dir);
  return (dir / "units.txt").string();
}

// Export: the table built and written, against one write of the same bytes.
void BM_UnitTableExport(benchmark::State& state) {
  const std::string path = tablePath();
  const std::string plainPath = path + ".plain";
  const std::vector<uint8_t> bytes = encodeUnitTable(content());
  compare(
      state, [&] { replaceFile(path, encodeUnitTable(content())); }, [&] { replaceFile(plainPath, bytes); });
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_UnitTableExport)->Unit(benchmark::kMillisecond)->UseManualTime();

// Import: the file read and parsed into the units, against one read of it, interleaved.
void BM_UnitTableImport(benchmark::State& state) {
  const std::string path = tablePath();
  replaceFile(path, encodeUnitTable(content()));
  ModuleContent target = content();
  compareAll(
      state,
      [&] {
        auto bytes = readFile(path);
        const UnitTableReadResult read = readUnitTable(*bytes, target);
        benchmark::DoNotOptimize(read);
      },
      {{"ratio",
        [&] {
          auto plain = readFile(path);
          benchmark::DoNotOptimize(plain);
        }},
       // The read and one look at every byte, digits folded into a number a field: what no
       // parse of the text does without, to show how far the read alone is below any.
       {"scan",
        [&] {
          auto plain = readFile(path);
          uint64_t sum = 0;
          unsigned value = 0;
          for (const uint8_t c : *plain) {
            if (static_cast<unsigned>(c - '0') < 10) {
              value = value * 10 + (c - '0');
            } else {
              sum += value;
              value = 0;
            }
          }
          benchmark::DoNotOptimize(sum);
        }}});
}
BENCHMARK(BM_UnitTableImport)->Unit(benchmark::kMillisecond)->UseManualTime();

DialogTemplate listTemplate() {
  DialogTemplate t;
  t.id = 155;
  t.caption = "Define Units";
  t.rect = {0, 0, 300, 200};
  ControlSpec list;
  list.id = 1123;
  list.kind = ControlKind::ListBox;
  list.rect = {10, 10, 290, 190};
  list.style = STYLE_VSCROLL;
  t.controls = {list};
  return t;
}

// The unit list filled (lines built and handed to the list) against building the same
// lines as plain strings; headless, and through the Qt list when `qt` is set.
void runListFill(benchmark::State& state, bool qt) {
  Dialog dialog(listTemplate());
  std::unique_ptr<DialogWindow> window;
  if (qt) window = std::make_unique<DialogWindow>(dialog, nullptr);
  compareAll(
      state,
      [&] {
        dialog.setItems(1123, unitListLines(content()));
        dialog.setSelection(1123, 0);
        if (qt) host->sleep(0);  // lets the list lay itself out
      },
      {{"ratio",
        [&] {
          std::vector<std::string> plain;
          plain.reserve(static_cast<size_t>(content().unitCount));
          for (int n = 1; n <= content().unitCount; ++n)
            plain.push_back(unitListLine(content().units[static_cast<size_t>(n)], n));
          benchmark::DoNotOptimize(plain);
        },
        // The list starts empty again, untimed.
        [&] { dialog.setItems(1123, {}); }}});
}

void BM_UnitListFillHeadless(benchmark::State& state) { runListFill(state, false); }
BENCHMARK(BM_UnitListFillHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_UnitListFillQt(benchmark::State& state) { runListFill(state, true); }
BENCHMARK(BM_UnitListFillQt)->Unit(benchmark::kMillisecond)->UseManualTime();

// One line rewritten, as every edit of a field does, in a full Qt list.
void BM_UnitListRewriteOneLineQt(benchmark::State& state) {
  Dialog dialog(listTemplate());
  DialogWindow window(dialog, nullptr);
  dialog.setItems(1123, unitListLines(content()));
  int n = 0;
  for (auto _ : state) {
    n = n % content().unitCount + 1;
    dialog.setItem(1123, n - 1, unitListLine(content().units[static_cast<size_t>(n)], n) + " ");
  }
}
BENCHMARK(BM_UnitListRewriteOneLineQt)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace brx::bench

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  brx::QtHost qt(argc, argv, {"/tmp/", "/tmp/", "BRXEdit"});
  brx::bench::host = &qt;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
