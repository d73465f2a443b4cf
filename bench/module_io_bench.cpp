// Loading and saving the largest module against plain reads and writes of the same bytes.
// The "ratio" counter is (time of the real operation) / (time of one read or write); a
// load is compared with one read() of each file into a buffer allocated once, before the
// runs, and a save with a safe replacement of each file with the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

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

// One read() of the whole file into a buffer that already has room for it.
void plainRead(const std::string& path, uint8_t* buffer, size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  size_t done = 0;
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer + done, size - done)) > 0;) done += static_cast<size_t>(n);
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(done);
}
void plainRead(const std::string& path, std::vector<uint8_t>& buffer) { plainRead(path, buffer.data(), buffer.size()); }

// The same read into memory fresh from the system, as a load that keeps the bytes must
// use: its page faults are the floor of any load, beside the read itself.
void freshRead(const std::string& path, size_t size) {
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  plainRead(path, buffer.get(), size);
  benchmark::DoNotOptimize(buffer.get());
}

void BM_LoadModuleAndSheet(benchmark::State& state) {
  const Files& f = files();
  std::vector<uint8_t> a(f.moduleBytes.size() + 1), b(f.sheetBytes.size() + 1);
  double loadTime = 0, readTime = 0, freshTime = 0;
  for (auto _ : state) {
    const auto f0 = std::chrono::steady_clock::now();
    freshRead(f.module, a.size());
    freshRead(f.sheet, b.size());
    freshTime += seconds(f0, std::chrono::steady_clock::now());
    auto t0 = std::chrono::steady_clock::now();
    plainRead(f.module, a);
    plainRead(f.sheet, b);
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
  state.counters["fresh_read_ratio"] = freshTime / readTime;
  state.counters["MB"] = static_cast<double>(f.moduleBytes.size() + f.sheetBytes.size()) / 1e6;
}
BENCHMARK(BM_LoadModuleAndSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadModuleOnly(benchmark::State& state) {
  const Files& f = files();
  std::vector<uint8_t> a(f.moduleBytes.size() + 1);
  double loadTime = 0, readTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    plainRead(f.module, a);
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
