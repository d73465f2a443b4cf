// The Load command's loader on a game of the largest module (32,767 units, a playback
// record of 1 MB), as the player runs it: the file read, the text-save scan, the tables,
// the stacks, and pb.tmp replaced on disk. The baseline does the file work the load cannot
// do without, the same way the program must: one read of the file into a buffer allocated
// once, and a safe replacement of pb.tmp with the record (plus, for a text save, of the
// decode file with the decoded bytes), timed in turn. "whole_ratio" is (load) / (baseline);
// "ratio" is the load's own work: the load less the baseline's replacements, over the read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/max_game.h"
#include "platform/file_io.h"
#include "player/savegame/save_commands.h"

namespace brx::bench {
namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// One read() of the whole file into `buffer`, which is already large enough.
void plainRead(const std::string& path, std::vector<uint8_t>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  size_t done = 0;
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data() + done, buffer.size() - done)) > 0;)
    done += static_cast<size_t>(n);
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(done);
}

void loadAgainstBaseline(benchmark::State& state, const std::string& path, bool text) {
  MaxGame& f = maxGame("load_command_bench");
  std::vector<uint8_t> buffer(std::filesystem::file_size(path) + 1);
  const std::string plainRecord = f.folder + "plain.tmp", plainDecoded = f.folder + "plain.ikz";
  double load = 0, base = 0, read = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    benchmark::DoNotOptimize(runLoader(*f.player, path));
    const double ours = seconds(t);
    t = Clock::now();
    plainRead(path, buffer);
    const double once = seconds(t);
    if (text) replaceFile(plainDecoded, f.saved);
    replaceFile(plainRecord, f.playback);
    base += seconds(t);
    read += once;
    load += ours;
    state.SetIterationTime(ours);
  }
  // The replacements end in fsync, which would hide the load's own work on both sides:
  // "ratio" is the load less the baseline's file replacements, against the one read.
  const double replacing = base - read;
  state.counters["ratio"] = read > 0 ? (load - replacing) / read : 0;
  state.counters["whole_ratio"] = base > 0 ? load / base : 0;
  state.counters["baseline_ms"] = 1000 * base / static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(buffer.size()) / 1e6;
}

void BM_LoadCommand(benchmark::State& state) {
  loadAgainstBaseline(state, maxGame("load_command_bench").gamePath, false);
}
BENCHMARK(BM_LoadCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadCommandTextSave(benchmark::State& state) {
  loadAgainstBaseline(state, maxGame("load_command_bench").textPath, true);
}
BENCHMARK(BM_LoadCommandTextSave)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
