// The replay on the largest game: 32,767 units in one stack and a 1 MB playback record
// whose first move lifts them all. The baseline is the typed reader alone over the same
// bytes, timed in turn with the replay ("ratio"). Applying the whole record (the start
// rebuild, the record table and a jump to the end) must stay within 6 x that, flat per
// record from 1k to 32k moves; one step back costs at most 2 x one step forward, at the
// start, the middle and the end of the record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/compare.h"
#include "common/module_model.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_position.h"

namespace brx::bench {
namespace {

constexpr int UNITS = MAX_UNITS;

Module largestGame() {
  Module m;
  m.columns = 250;
  m.rows = 250;
  m.unitCount = UNITS;
  m.allocate();  // every unit in (1, 1), in number order, start copies equal
  return m;
}

void unit(std::vector<uint8_t>& b, int n) {
  b.push_back(static_cast<uint8_t>(n / 255));
  b.push_back(static_cast<uint8_t>(n % 255));
}

// The first move lifts every unit and walks it over 50 cells; then moves of the top three
// units with ten waypoints each fill the record to 1 MB.
std::vector<uint8_t> largestRecord() {
  // Started with its first bytes: GCC 12 at -O3 warns on an insert into an empty vector.
  std::vector<uint8_t> b = {0xFF, record::MOVE_START};
  b.reserve(1u << 21);
  for (int n = 1; n <= UNITS; ++n) unit(b, n);
  b.insert(b.end(), {0xFF, record::UNIT_LIST_END, 1, 1, 2, 2});
  for (int k = 0; k < 50; ++k) b.insert(b.end(), {static_cast<uint8_t>(3 + k), 3});
  b.insert(b.end(), {0xFF, record::MOVE_END});
  for (int move = 0; b.size() < (1u << 20); ++move) {
    const int row = 3;
    b.insert(b.end(), {0xFF, record::MOVE_START});
    for (int n = 1; n <= 3; ++n) unit(b, n);
    b.insert(b.end(), {0xFF, record::UNIT_LIST_END, static_cast<uint8_t>(52 + move % 2), static_cast<uint8_t>(row),
                       static_cast<uint8_t>(60 + move % 100), 10});
    for (int k = 0; k < 10; ++k) b.insert(b.end(), {static_cast<uint8_t>(100 + k), static_cast<uint8_t>(20 + move % 2)});
    b.insert(b.end(), {static_cast<uint8_t>(52 + (move + 1) % 2), static_cast<uint8_t>(row)});
    b.insert(b.end(), {0xFF, record::MOVE_END});
  }
  return b;
}

// `moves` moves of the top three units with ten waypoints each, and no first lift of all.
std::vector<uint8_t> movesRecord(int moves) {
  std::vector<uint8_t> b = {0xFF, record::GAME_SAVED};
  for (int move = 0; move < moves; ++move) {
    b.insert(b.end(), {0xFF, record::MOVE_START});
    for (int n = 1; n <= 3; ++n) unit(b, n);
    b.insert(b.end(), {0xFF, record::UNIT_LIST_END, static_cast<uint8_t>(1 + move % 2), 1,
                       static_cast<uint8_t>(60 + move % 100), 10});
    for (int k = 0; k < 10; ++k) b.insert(b.end(), {static_cast<uint8_t>(100 + k), static_cast<uint8_t>(20 + move % 2)});
    b.insert(b.end(), {static_cast<uint8_t>(1 + (move + 1) % 2), 1});
    b.insert(b.end(), {0xFF, record::MOVE_END});
  }
  return b;
}

const std::vector<uint8_t>& record1MB() {
  static const std::vector<uint8_t> bytes = largestRecord();
  return bytes;
}

void BM_ReadRecord(benchmark::State& state) {
  const auto& bytes = record1MB();
  for (auto _ : state) {
    PlaybackReader reader(bytes);
    PlaybackItem item;
    size_t count = 0;
    while (reader.next(item)) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMillisecond);

// The floor of a replay that can step back: every record read and kept.
void BM_ReadAndKeepRecords(benchmark::State& state) {
  const auto& bytes = record1MB();
  for (auto _ : state) benchmark::DoNotOptimize(ReplayEngine::readRecords(bytes).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadAndKeepRecords)->Unit(benchmark::kMillisecond);

void BM_StartRebuild(benchmark::State& state) {
  Module m = largestGame();
  for (auto _ : state) {
    resetToStartOfRecord(m);
    benchmark::DoNotOptimize(m.cell(1, 1).stackHead);
  }
}
BENCHMARK(BM_StartRebuild)->Unit(benchmark::kMillisecond);

size_t readAll(const std::vector<uint8_t>& bytes) {
  PlaybackReader reader(bytes);
  PlaybackItem item;
  size_t count = 0;
  while (reader.next(item)) ++count;
  return count;
}

// What a jump to the end does: the start position, the record table and every record
// applied without narration; the typed reader over the same bytes in turn. The position
// is put back between runs, untimed.
void applyAgainstReader(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  Module m = largestGame();
  const ReplayBackup backup = takeBackup(m, 0);
  double ours = 0, reader = 0;
  size_t records = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    resetToStartOfRecord(m);
    ReplayEngine engine(m, Viewer{}, ReplayEngine::readRecords(bytes));
    engine.jumpTo(engine.recordCount());
    benchmark::DoNotOptimize(engine.at());
    const double o = seconds(t);
    records = engine.recordCount();
    uint16_t carried = 0;
    restoreBackup(m, backup, carried);
    t = Clock::now();
    benchmark::DoNotOptimize(readAll(bytes));
    reader += seconds(t);
    ours += o;
    state.SetIterationTime(o);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = reader > 0 ? ours / reader : 0;
  state.counters["ns_per_record"] = records ? 1e9 * ours / n / static_cast<double>(records) : 0;
  state.counters["records"] = static_cast<double>(records);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ApplyWholeRecord(benchmark::State& state) { applyAgainstReader(state, record1MB()); }
BENCHMARK(BM_ApplyWholeRecord)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same as the record grows, by its number of records (moves of three units, 13 records
// each). A replay's fixed cost, the start rebuild over every unit and cell of the largest
// game, weighs most on the smallest record: the cost per record is the difference between
// two sizes' times over the difference of their records.
void BM_ApplyMoves(benchmark::State& state) {
  static std::vector<std::vector<uint8_t>> records(40);
  std::vector<uint8_t>& bytes = records[static_cast<size_t>(state.range(0) / 1024)];
  if (bytes.empty()) bytes = movesRecord(std::max(1, static_cast<int>(state.range(0) / 13)));
  applyAgainstReader(state, bytes);
}
BENCHMARK(BM_ApplyMoves)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(32768)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One step forward or back at a record (0: the first, the one that lifts every unit;
// 1: the middle; 2: the last), timed by hand.
void stepAt(benchmark::State& state, bool back) {
  Module m = largestGame();
  resetToStartOfRecord(m);
  ReplayEngine engine(m, Viewer{}, ReplayEngine::readRecords(record1MB()));
  const size_t at = state.range(0) == 0 ? 0 : state.range(0) == 1 ? engine.recordCount() / 2 : engine.recordCount() - 1;
  engine.jumpTo(at);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (back) {
      engine.stepForward();
      const auto t1 = std::chrono::steady_clock::now();
      engine.stepBack();
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count());
    } else {
      engine.stepForward();
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      engine.stepBack();
    }
  }
}
void BM_StepForward(benchmark::State& state) { stepAt(state, false); }
void BM_StepBack(benchmark::State& state) { stepAt(state, true); }
BENCHMARK(BM_StepForward)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBack)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
