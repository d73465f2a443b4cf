// Loading and saving the largest module against plain reads and writes of the same bytes.
// The "ratio" counter is (time of the real operation) / (time of one read or write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/max_module.h"
#include "platform/file_io.h"

namespace brx::bench {
namespace {

struct Files {
  std::string module;
  std::string sheet;
  std::vector<uint8_t> moduleBytes;
  std::vector<uint8_t> sheetBytes;
  ModuleContent content;
  IndexedImage image;
};

const Files& files() {
  static const Files f = [] {
    Files out;
    const auto dir = std::filesystem::temp_directory_path() / "brx_bench";
    std::filesystem::create_directories(dir);
    out.module = (dir / "max.kzf").string();
    out.sheet = graphicsPathFor(out.module);
    out.content = maxModule();
    out.image = maxSheet(out.content);
    out.moduleBytes = encodeModule(out.content);
    out.sheetBytes = encodeBmp8(out.image);
    replaceFile(out.module, out.moduleBytes);
    replaceFile(out.sheet, out.sheetBytes);
    return out;
  }();
  return f;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void BM_LoadModuleAndSheet(benchmark::State& state) {
  const Files& f = files();
  double loadTime = 0, readTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto a = readFile(f.module);
    auto b = readFile(f.sheet);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    auto t1 = std::chrono::steady_clock::now();
    ModuleReadResult r = readModuleFile(f.module);
    Module model;
    buildModel(r.content, model);
    CDib dib;
    dib.load(f.sheet);
    benchmark::DoNotOptimize(model);
    auto t2 = std::chrono::steady_clock::now();
    readTime += seconds(t0, t1);
    loadTime += seconds(t1, t2);
  }
  state.counters["ratio"] = loadTime / readTime;
  state.counters["MB"] = static_cast<double>(f.moduleBytes.size() + f.sheetBytes.size()) / 1e6;
}
BENCHMARK(BM_LoadModuleAndSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadModuleOnly(benchmark::State& state) {
  const Files& f = files();
  double loadTime = 0, readTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto a = readFile(f.module);
    benchmark::DoNotOptimize(a);
    auto t1 = std::chrono::steady_clock::now();
    ModuleReadResult r = readModuleFile(f.module);
    Module model;
    buildModel(r.content, model);
    benchmark::DoNotOptimize(model);
    auto t2 = std::chrono::steady_clock::now();
    readTime += seconds(t0, t1);
    loadTime += seconds(t1, t2);
  }
  state.counters["ratio"] = loadTime / readTime;
}
BENCHMARK(BM_LoadModuleOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveModuleAndSheet(benchmark::State& state) {
  const Files& f = files();
  const std::string plainA = f.module + ".plain", plainB = f.sheet + ".plain";
  double saveTime = 0, writeTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    replaceFile(plainA, f.moduleBytes);
    replaceFile(plainB, f.sheetBytes);
    auto t1 = std::chrono::steady_clock::now();
    replaceFile(f.module, encodeModule(f.content));
    replaceFile(f.sheet, encodeBmp8(f.image));
    auto t2 = std::chrono::steady_clock::now();
    writeTime += seconds(t0, t1);
    saveTime += seconds(t1, t2);
  }
  state.counters["ratio"] = saveTime / writeTime;
}
BENCHMARK(BM_SaveModuleAndSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
