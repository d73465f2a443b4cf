// Loading and saving the largest module against plain reads and writes of the same bytes,
// timed in turn in every iteration (compare.h).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"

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
    static const brx::testing::TempFolder dir("module_io_bench");
    out.module = dir.file("max.kzf");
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

// One read() of the whole file into `buffer`, which has room for it.
void plainRead(const std::string& path, uint8_t* buffer, size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  size_t done = 0;
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer + done, size - done)) > 0;) done += static_cast<size_t>(n);
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(done);
}

// The same read into memory fresh from the system, as a load that keeps the bytes must
// use: its page faults are the floor of any load, beside the read itself.
void freshRead(const std::string& path, size_t size) {
  const FreshBlock block(size);
  plainRead(path, block.data(), block.size());
  benchmark::DoNotOptimize(block.data());
}

// A load meets fresh memory (the program's first load) and reused memory (a later one);
// each is compared with reads of the files into memory of the same kind, timed in turn.
void loadAgainstReads(benchmark::State& state, bool withSheet) {
  const Files& f = files();
  const bool fresh = state.range(0) != 0;
  largeBlocksFresh(fresh);
  std::vector<uint8_t> a(f.moduleBytes.size() + 1), b(f.sheetBytes.size() + 1);
  compare(
      state,
      [&] {
        ModuleReadResult r = readModuleFile(f.module);
        const auto model = std::make_unique<Module>();
        buildModel(r.content, *model);
        benchmark::DoNotOptimize(model.get());
        if (!withSheet) return;
        CDib dib;
        dib.load(f.sheet);
        benchmark::DoNotOptimize(dib);
      },
      [&] {
        if (fresh) {
          freshRead(f.module, a.size());
          if (withSheet) freshRead(f.sheet, b.size());
        } else {
          plainRead(f.module, a.data(), a.size());
          if (withSheet) plainRead(f.sheet, b.data(), b.size());
        }
      });
  state.counters["MB"] = static_cast<double>(f.moduleBytes.size() + (withSheet ? f.sheetBytes.size() : 0)) / 1e6;
}

void BM_LoadModuleAndSheet(benchmark::State& state) { loadAgainstReads(state, true); }
BENCHMARK(BM_LoadModuleAndSheet)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadModuleOnly(benchmark::State& state) { loadAgainstReads(state, false); }
BENCHMARK(BM_LoadModuleOnly)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// readFile of the sheet, whose bytes a load keeps, against one read() of it into memory of
// the same kind (fresh, or kept from run to run); "zeroed_ratio" against the same read after
// zeroing that memory, as a reader that sizes a vector before reading pays.
void BM_ReadFile(benchmark::State& state) {
  const Files& f = files();
  const size_t size = f.sheetBytes.size();
  const bool fresh = state.range(0) != 0;
  largeBlocksFresh(fresh);
  std::vector<uint8_t> kept(size);
  auto readInto = [&](bool zeroFirst) {
    const std::unique_ptr<FreshBlock> block = fresh ? std::make_unique<FreshBlock>(size) : nullptr;
    uint8_t* to = block ? block->data() : kept.data();
    if (zeroFirst) std::memset(to, 0, size);
    benchmark::DoNotOptimize(to);
    plainRead(f.sheet, to, size);
  };
  compareAll(
      state,
      [&] {
        auto bytes = readFile(f.sheet);
        benchmark::DoNotOptimize(bytes->data());
      },
      {{"ratio", [&] { readInto(false); }}, {"zeroed_ratio", [&] { readInto(true); }}});
}
BENCHMARK(BM_ReadFile)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// A save against a safe replacement of each file with the same, already encoded bytes.
void BM_SaveModuleAndSheet(benchmark::State& state) {
  const Files& f = files();
  const std::string plainA = f.module + ".plain", plainB = f.sheet + ".plain";
  compare(
      state,
      [&] {
        replaceFile(f.module, encodeModule(f.content));
        replaceFile(f.sheet, encodeBmp8(f.image));
      },
      [&] {
        replaceFile(plainA, f.moduleBytes);
        replaceFile(plainB, f.sheetBytes);
      });
}
BENCHMARK(BM_SaveModuleAndSheet)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
